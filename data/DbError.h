#pragma once
// A database error: the one kind of exception the data layer throws for a failed open, prepare,
// execute, transaction start, commit or rollback. It carries the driver's error.
#include <QSqlError>
#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    explicit DbError(const QSqlError &error, const QString &context = {})
        : std::runtime_error((context.isEmpty() ? error.text() : context + ": " + error.text()).toStdString()),
          m_error(error) {}
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()),
          m_error(QString(), message, QSqlError::UnknownError) {}
    const QSqlError &sqlError() const { return m_error; }
private:
    QSqlError m_error;
};
