/* Users, rights, candidates, states and machines.

   Rights (JOGOSULTSAGOK): 1 Rendszergazda, 2 Betekintő, 3 Vezető, 4 Adatrögzítő,
   5 Gyakorlatvezető, 6 Oktató.
     manager right     (users, deleting candidates, retention, import): 1, 3
     data-entry right  (candidates, deleting a header):                  1, 3, 4
     assigning a run   (a new log header):                               1, 3, 4, 5, 6
   A user counts only while active (FLH_AKTIV 'I').

   Refusals are negative SIKER codes, each one chosen so that the caller's message for it names the
   real cause. 0 is "system error": it also stands for a refusal that none of the caller's messages
   would state truly (a fixed row, a value that the screens never send).
   A text of blanks only counts as empty (TRIM) where a text is required; stored texts are not trimmed. */

SET TERM ^ ;

/* 1 when the active user FLH has one of the rights of the set given by KOR:
   1 manager, 2 data entry, 3 run assignment; else 0. */
CREATE PROCEDURE PX_JOG_VAN (FLH INTEGER, KOR INTEGER)
RETURNS (VAN INTEGER)
AS
DECLARE VARIABLE jog INTEGER;
BEGIN
  VAN = 0;
  jog = NULL;
  SELECT FLH_JOG_PK_FK FROM FELHASZNALOK WHERE FLH_PK = :FLH AND FLH_AKTIV = 'I' INTO :jog;
  IF (jog IS NULL) THEN EXIT;
  IF (KOR = 1 AND jog IN (1, 3)) THEN VAN = 1;
  IF (KOR = 2 AND jog IN (1, 3, 4)) THEN VAN = 1;
  IF (KOR = 3 AND jog IN (1, 3, 4, 5, 6)) THEN VAN = 1;
END^

/* Login. FLH_PK: the user's key; -1 no active user with this name and password, or an empty login;
   -2 banned; -3 the name and password match more than one user; -4 logged in already.
   A login is held by the database attachment that made it: a second login is refused only while
   that attachment is still alive. A mark left behind by a crash or a lost connection is taken
   over, so the fixed practice user can never be locked out. */
CREATE PROCEDURE P_AUTHENTIKACIO (LOGIN VARCHAR(255), JELSZO VARCHAR(255))
RETURNS (FLH_PK INTEGER)
AS
DECLARE VARIABLE db INTEGER;
DECLARE VARIABLE pk INTEGER;
DECLARE VARIABLE tiltott CHAR(1);
DECLARE VARIABLE belepve CHAR(1);
DECLARE VARIABLE kapcs BIGINT;
BEGIN
  FLH_PK = 0;
  IF (COALESCE(TRIM(LOGIN), '') = '') THEN BEGIN FLH_PK = -1; EXIT; END
  SELECT COUNT(*) FROM FELHASZNALOK f
   WHERE f.FLH_LOGIN = :LOGIN AND f.FLH_JELSZO = :JELSZO AND f.FLH_AKTIV = 'I'
    INTO :db;
  IF (db = 0) THEN BEGIN FLH_PK = -1; EXIT; END
  IF (db > 1) THEN BEGIN FLH_PK = -3; EXIT; END
  SELECT f.FLH_PK, f.FLH_TILTOTT, f.FLH_BELEPVE, f.FLH_KAPCSOLAT FROM FELHASZNALOK f
   WHERE f.FLH_LOGIN = :LOGIN AND f.FLH_JELSZO = :JELSZO AND f.FLH_AKTIV = 'I'
    INTO :pk, :tiltott, :belepve, :kapcs;
  IF (tiltott = 'I') THEN BEGIN FLH_PK = -2; EXIT; END
  IF (belepve = 'I' AND kapcs IS NOT NULL) THEN
    IF (EXISTS (SELECT 1 FROM MON$ATTACHMENTS a WHERE a.MON$ATTACHMENT_ID = :kapcs)) THEN
    BEGIN
      FLH_PK = -4;
      EXIT;
    END
  UPDATE FELHASZNALOK f
     SET f.FLH_BELEPVE = 'I', f.FLH_KAPCSOLAT = CURRENT_CONNECTION,
         f.FLH_UTOLSOMUVIDO = CURRENT_TIMESTAMP, f.FLH_UTOLSOMUVELET = 'Belépés'
   WHERE f.FLH_PK = :pk;
  FLH_PK = pk;
END^

/* 1 when the user is banned or does not exist, else 0. */
CREATE PROCEDURE P_FELHASZNALO_TILTOTT (FLH_PK INTEGER)
RETURNS (TILTOTT INTEGER)
AS
DECLARE VARIABLE t CHAR(1);
BEGIN
  t = NULL;
  SELECT f.FLH_TILTOTT FROM FELHASZNALOK f WHERE f.FLH_PK = :FLH_PK INTO :t;
  TILTOTT = IIF(t IS NULL OR t = 'I', 1, 0);
END^

/* Logout: 1, or -1 when there is no such user. */
CREATE PROCEDURE P_FELHASZNALO_KILEP (FLH_PK INTEGER)
RETURNS (SIKER INTEGER)
AS
BEGIN
  UPDATE FELHASZNALOK f
     SET f.FLH_BELEPVE = 'N', f.FLH_KAPCSOLAT = NULL,
         f.FLH_UTOLSOMUVIDO = CURRENT_TIMESTAMP, f.FLH_UTOLSOMUVELET = 'Kilépés'
   WHERE f.FLH_PK = :FLH_PK;
  SIKER = IIF(ROW_COUNT > 0, 1, -1);
END^

/* New user: the new key; -1 no manager right; -2 no such right; -3 an active user has this login;
   0 an empty login or no password (the users screen refuses both before it calls). */
CREATE PROCEDURE P_UJ_FELHASZNALOK (JOG INTEGER, LOGIN VARCHAR(30), JELSZO VARCHAR(128),
  NEV VARCHAR(60), FLH_ID INTEGER)
RETURNS (SIKER INTEGER)
AS
DECLARE VARIABLE van INTEGER;
DECLARE VARIABLE pk INTEGER;
BEGIN
  EXECUTE PROCEDURE PX_JOG_VAN :FLH_ID, 1 RETURNING_VALUES :van;
  IF (van = 0) THEN BEGIN SIKER = -1; EXIT; END
  IF (COALESCE(TRIM(LOGIN), '') = '' OR JELSZO IS NULL) THEN BEGIN SIKER = 0; EXIT; END
  IF (NOT EXISTS (SELECT 1 FROM JOGOSULTSAGOK WHERE JOG_PK = :JOG)) THEN BEGIN SIKER = -2; EXIT; END
  IF (EXISTS (SELECT 1 FROM FELHASZNALOK WHERE FLH_LOGIN = :LOGIN AND FLH_AKTIV = 'I')) THEN
  BEGIN
    SIKER = -3;
    EXIT;
  END
  pk = NEXT VALUE FOR G_FELHASZNALOK;
  INSERT INTO FELHASZNALOK (FLH_PK, FLH_JOG_PK_FK, FLH_LOGIN, FLH_JELSZO, FLH_NEV, FLH_AKTIV,
                            FLH_BELEPVE, FLH_TILTOTT, FLH_UTOLSOMUVIDO, FLH_UTOLSOMUVELET)
  VALUES (:pk, :JOG, :LOGIN, :JELSZO, :NEV, 'I', 'N', 'N', CURRENT_TIMESTAMP, 'Létrehozva');
  SIKER = pk;
END^

/* Changes a user's right, login and name; PASS replaces the password unless it is null or empty.
   1; -1 no manager right; -2 another active user has this login; 0 no such user or right, or an
   empty login. */
CREATE PROCEDURE P_MODOSIT_FELHASZNALOK_NOPASS (FLH_PK INTEGER, JOG INTEGER, LOGIN VARCHAR(30),
  NEV VARCHAR(60), PASS VARCHAR(128), FLH_ID INTEGER)
RETURNS (SIKER INTEGER)
AS
DECLARE VARIABLE van INTEGER;
BEGIN
  EXECUTE PROCEDURE PX_JOG_VAN :FLH_ID, 1 RETURNING_VALUES :van;
  IF (van = 0) THEN BEGIN SIKER = -1; EXIT; END
  IF (EXISTS (SELECT 1 FROM FELHASZNALOK f
               WHERE f.FLH_LOGIN = :LOGIN AND f.FLH_AKTIV = 'I' AND f.FLH_PK <> :FLH_PK)) THEN
  BEGIN
    SIKER = -2;
    EXIT;
  END
  IF (NOT EXISTS (SELECT 1 FROM JOGOSULTSAGOK WHERE JOG_PK = :JOG)
      OR COALESCE(TRIM(LOGIN), '') = '') THEN BEGIN SIKER = 0; EXIT; END
  UPDATE FELHASZNALOK f
     SET f.FLH_JOG_PK_FK = :JOG, f.FLH_LOGIN = :LOGIN, f.FLH_NEV = :NEV,
         f.FLH_JELSZO = IIF(COALESCE(:PASS, '') = '', f.FLH_JELSZO, :PASS)
   WHERE f.FLH_PK = :FLH_PK AND f.FLH_AKTIV = 'I';
  SIKER = IIF(ROW_COUNT > 0, 1, 0);
END^

/* Removes a user from the active users (its key stays for the history).
   1; -1 no manager right; -2 the acting user itself; 0 no such user, or the fixed user 1 (the
   program's own login) asked for by another user. */
CREATE PROCEDURE P_TOROL_FELHASZNALOK (FLH_PK INTEGER, FLH_ID INTEGER)
RETURNS (SIKER INTEGER)
AS
DECLARE VARIABLE van INTEGER;
BEGIN
  EXECUTE PROCEDURE PX_JOG_VAN :FLH_ID, 1 RETURNING_VALUES :van;
  IF (van = 0) THEN BEGIN SIKER = -1; EXIT; END
  IF (FLH_PK = FLH_ID) THEN BEGIN SIKER = -2; EXIT; END
  IF (FLH_PK = 1) THEN BEGIN SIKER = 0; EXIT; END
  UPDATE FELHASZNALOK f SET f.FLH_AKTIV = 'N', f.FLH_BELEPVE = 'N', f.FLH_KAPCSOLAT = NULL
   WHERE f.FLH_PK = :FLH_PK AND f.FLH_AKTIV = 'I';
  SIKER = IIF(ROW_COUNT > 0, 1, 0);
END^

/* New candidate: the new key; -1 no data-entry right; -2 an active candidate has this filing
   number; -3 no such state. VZS_SZIDONEV_LOG gets the birth date in 1-10 and the name from 17. */
CREATE PROCEDURE P_UJ_VIZSGAZOK (ALLAP INTEGER, IFNEV VARCHAR(8), ISZAM VARCHAR(13),
  SZIDO VARCHAR(11), VNEVE VARCHAR(60), ZARAD VARCHAR(255), VDAT TIMESTAMP, FLH_ID INTEGER)
RETURNS (SIKER INTEGER)
AS
DECLARE VARIABLE van INTEGER;
DECLARE VARIABLE pk INTEGER;
BEGIN
  EXECUTE PROCEDURE PX_JOG_VAN :FLH_ID, 2 RETURNING_VALUES :van;
  IF (van = 0) THEN BEGIN SIKER = -1; EXIT; END
  IF (COALESCE(TRIM(ISZAM), '') <> '') THEN
    IF (EXISTS (SELECT 1 FROM VIZSGAZOK WHERE VZS_IKTATOSZAM = :ISZAM AND VZS_AKTIV = 'I')) THEN
    BEGIN
      SIKER = -2;
      EXIT;
    END
  IF (NOT EXISTS (SELECT 1 FROM ALLAPOTOK WHERE ALL_PK = :ALLAP)) THEN BEGIN SIKER = -3; EXIT; END
  pk = NEXT VALUE FOR G_VIZSGAZOK;
  INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_IFAJLNEV, VZS_IKTATOSZAM, VZS_SZULETESI_IDO,
                         VZS_NEV, VZS_ZARADEK, VZS_VIZSGADATUM, VZS_AKTIV, VZS_SZIDONEV_LOG, VZS_FLH_PK_FK)
  VALUES (:pk, :ALLAP, :IFNEV, :ISZAM, :SZIDO, :VNEVE, :ZARAD, :VDAT, 'I',
          LEFT(RPAD(COALESCE(:SZIDO, ''), 16) || COALESCE(:VNEVE, ''), 80), :FLH_ID);
  SIKER = pk;
END^

/* Changes a candidate. MODOSULT says which values change (a sum of flags): 1 birth date, 2 name,
   4 note, 8 examination date. 1; -1 no data-entry right; -2 no such active candidate;
   -3 the candidate's run is going (it is on a machine). */
CREATE PROCEDURE P_MODOSIT_VIZSGAZOK (VZS_ID INTEGER, UJNEV VARCHAR(60), UJSZIDO VARCHAR(11),
  UJZARADEK VARCHAR(255), UJVDAT TIMESTAMP, MODOSULT INTEGER, FLH_ID INTEGER)
RETURNS (SIKER INTEGER)
AS
DECLARE VARIABLE van INTEGER;
DECLARE VARIABLE m INTEGER;
BEGIN
  EXECUTE PROCEDURE PX_JOG_VAN :FLH_ID, 2 RETURNING_VALUES :van;
  IF (van = 0) THEN BEGIN SIKER = -1; EXIT; END
  IF (NOT EXISTS (SELECT 1 FROM VIZSGAZOK WHERE VZS_PK = :VZS_ID AND VZS_AKTIV = 'I')) THEN
  BEGIN
    SIKER = -2;
    EXIT;
  END
  IF (EXISTS (SELECT 1 FROM GEPEK WHERE GEP_VZS_PK_FK = :VZS_ID)) THEN BEGIN SIKER = -3; EXIT; END
  m = COALESCE(MODOSULT, 0);
  UPDATE VIZSGAZOK v
     SET v.VZS_SZULETESI_IDO = IIF(BIN_AND(:m, 1) <> 0, :UJSZIDO, v.VZS_SZULETESI_IDO),
         v.VZS_NEV = IIF(BIN_AND(:m, 2) <> 0, :UJNEV, v.VZS_NEV),
         v.VZS_ZARADEK = IIF(BIN_AND(:m, 4) <> 0, :UJZARADEK, v.VZS_ZARADEK),
         v.VZS_VIZSGADATUM = IIF(BIN_AND(:m, 8) <> 0, :UJVDAT, v.VZS_VIZSGADATUM)
   WHERE v.VZS_PK = :VZS_ID;
  UPDATE VIZSGAZOK v
     SET v.VZS_SZIDONEV_LOG = LEFT(RPAD(COALESCE(v.VZS_SZULETESI_IDO, ''), 16) || COALESCE(v.VZS_NEV, ''), 80)
   WHERE v.VZS_PK = :VZS_ID;
  SIKER = 1;
END^

/* Removes a candidate from the active candidates; its results stay. 1; -1 no manager right;
   -2 no such active candidate; -3 the candidate is on a machine (its run is going); 0 the fixed
   practice candidate 1, which is never removed. */
CREATE PROCEDURE P_TOROL_GYAKORLOK (VZS_ID INTEGER, FLH_ID INTEGER)
RETURNS (SIKER INTEGER)
AS
DECLARE VARIABLE van INTEGER;
BEGIN
  EXECUTE PROCEDURE PX_JOG_VAN :FLH_ID, 1 RETURNING_VALUES :van;
  IF (van = 0) THEN BEGIN SIKER = -1; EXIT; END
  IF (NOT EXISTS (SELECT 1 FROM VIZSGAZOK WHERE VZS_PK = :VZS_ID AND VZS_AKTIV = 'I')) THEN
  BEGIN
    SIKER = -2;
    EXIT;
  END
  IF (VZS_ID = 1) THEN BEGIN SIKER = 0; EXIT; END
  IF (EXISTS (SELECT 1 FROM GEPEK WHERE GEP_VZS_PK_FK = :VZS_ID)) THEN BEGIN SIKER = -3; EXIT; END
  UPDATE VIZSGANAPLOFEJEK SET VFEJ_AKTIV = 'N' WHERE VFEJ_VZS_PK_FK = :VZS_ID;
  UPDATE VIZSGAZOK SET VZS_AKTIV = 'N' WHERE VZS_PK = :VZS_ID;
  SIKER = 1;
END^

/* Connects a candidate and a machine and sets the candidate's state VZSALL.
   IRANY 1 attaches (a candidate on another machine moves over), 0 separates, 2 releases after the
   run (both clear GEP_VZS_PK_FK). 1; -1 a party is missing: no such active candidate or machine,
   the machine holds another candidate (1), or the candidate is not on this machine (0, 2);
   0 an unknown direction or state. */
CREATE PROCEDURE P_VZSGEP_KAPCSOL (VZS_ID INTEGER, GEP_ID INTEGER, IRANY INTEGER, FLH_ID INTEGER,
  VZSALL INTEGER)
RETURNS (SIKER DOUBLE PRECISION)
AS
DECLARE VARIABLE gepen INTEGER;
BEGIN
  SIKER = 0;
  IF (IRANY IS NULL OR IRANY NOT IN (0, 1, 2)) THEN EXIT;
  IF (NOT EXISTS (SELECT 1 FROM ALLAPOTOK WHERE ALL_PK = :VZSALL)) THEN EXIT;
  SIKER = -1;
  IF (NOT EXISTS (SELECT 1 FROM VIZSGAZOK WHERE VZS_PK = :VZS_ID AND VZS_AKTIV = 'I')) THEN EXIT;
  IF (NOT EXISTS (SELECT 1 FROM GEPEK WHERE GEP_PK = :GEP_ID)) THEN EXIT;
  SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK = :GEP_ID INTO :gepen;
  IF (IRANY = 1) THEN
  BEGIN
    IF (gepen IS NOT NULL AND gepen <> VZS_ID) THEN EXIT;
    UPDATE GEPEK SET GEP_VZS_PK_FK = NULL WHERE GEP_VZS_PK_FK = :VZS_ID AND GEP_PK <> :GEP_ID;
    UPDATE GEPEK SET GEP_VZS_PK_FK = :VZS_ID WHERE GEP_PK = :GEP_ID;
  END
  ELSE
  BEGIN
    IF (gepen IS NULL OR gepen <> VZS_ID) THEN EXIT;
    UPDATE GEPEK SET GEP_VZS_PK_FK = NULL WHERE GEP_PK = :GEP_ID;
  END
  UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = :VZSALL WHERE VZS_PK = :VZS_ID;
  SIKER = 1;
END^

/* Marks the machine of the given name active ('I') or inactive ('N') and returns its key.
   When no machine carries the name, machine 1 takes it on activation, so that a database copied
   to another computer still practises. -1 no such machine (or an empty name); 0 unknown ALLAPOT. */
CREATE PROCEDURE P_GEP_SETAKTIV (GEPNEV VARCHAR(255), ALLAPOT VARCHAR(1))
RETURNS (SIKER DOUBLE PRECISION)
AS
DECLARE VARIABLE pk INTEGER;
BEGIN
  IF (ALLAPOT IS NULL OR ALLAPOT NOT IN ('I', 'N')) THEN BEGIN SIKER = 0; EXIT; END
  IF (COALESCE(TRIM(GEPNEV), '') = '') THEN BEGIN SIKER = -1; EXIT; END
  pk = NULL;
  SELECT GEP_PK FROM GEPEK WHERE GEP_NEV = :GEPNEV INTO :pk;
  IF (pk IS NULL AND ALLAPOT = 'I') THEN
  BEGIN
    UPDATE GEPEK SET GEP_NEV = :GEPNEV WHERE GEP_PK = 1;
    IF (ROW_COUNT > 0) THEN pk = 1;
  END
  IF (pk IS NULL) THEN BEGIN SIKER = -1; EXIT; END
  UPDATE GEPEK SET GEP_AKTIV = :ALLAPOT WHERE GEP_PK = :pk;
  SIKER = pk;
END^

/* Sets a candidate's state. 1; -1 no such active candidate; 0 no such state. */
CREATE PROCEDURE P_VIZSGAZOK_SETALLAPOT (VZS_ID INTEGER, ALLAPOT INTEGER, FLH_ID INTEGER)
RETURNS (SIKER DOUBLE PRECISION)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM VIZSGAZOK WHERE VZS_PK = :VZS_ID AND VZS_AKTIV = 'I')) THEN
  BEGIN
    SIKER = -1;
    EXIT;
  END
  IF (NOT EXISTS (SELECT 1 FROM ALLAPOTOK WHERE ALL_PK = :ALLAPOT)) THEN BEGIN SIKER = 0; EXIT; END
  UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = :ALLAPOT WHERE VZS_PK = :VZS_ID;
  SIKER = 1;
END^

/* End-of-run removal of a candidate, after its release from the machine. The fixed practice
   candidate 1 is kept: it is reset to state 1, taken off every machine, and its log headers are
   closed (VFEJ_AKTIV 'N') but kept as its history, so that the next practice start can attach it
   again. Any other candidate leaves the active candidates with its headers closed and kept.
   1; -1 no such candidate. */
CREATE PROCEDURE P_TOROL_VIZSGAZOK (VZS_ID INTEGER, FLH_ID INTEGER)
RETURNS (SIKER DOUBLE PRECISION)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM VIZSGAZOK WHERE VZS_PK = :VZS_ID)) THEN BEGIN SIKER = -1; EXIT; END
  UPDATE GEPEK SET GEP_VZS_PK_FK = NULL WHERE GEP_VZS_PK_FK = :VZS_ID;
  UPDATE VIZSGANAPLOFEJEK SET VFEJ_AKTIV = 'N' WHERE VFEJ_VZS_PK_FK = :VZS_ID;
  IF (VZS_ID = 1) THEN
    UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = 1, VZS_AKTIV = 'I' WHERE VZS_PK = 1;
  ELSE
    UPDATE VIZSGAZOK SET VZS_AKTIV = 'N' WHERE VZS_PK = :VZS_ID;
  SIKER = 1;
END^

/* Whether this user may import a question bank now: 1; -1 no manager right; -2 someone else uses
   the database (another user's login is alive, or another attachment is open). */
CREATE PROCEDURE P_LEKERDEZ_FELHASZNALOK (FLH_ID INTEGER)
RETURNS (SIKER INTEGER)
AS
DECLARE VARIABLE van INTEGER;
BEGIN
  EXECUTE PROCEDURE PX_JOG_VAN :FLH_ID, 1 RETURNING_VALUES :van;
  IF (van = 0) THEN BEGIN SIKER = -1; EXIT; END
  IF (EXISTS (SELECT 1 FROM FELHASZNALOK f
                JOIN MON$ATTACHMENTS a ON a.MON$ATTACHMENT_ID = f.FLH_KAPCSOLAT
               WHERE f.FLH_BELEPVE = 'I' AND f.FLH_PK <> :FLH_ID AND a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION)
      OR EXISTS (SELECT 1 FROM MON$ATTACHMENTS a
                  WHERE a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND a.MON$SYSTEM_FLAG = 0)) THEN
  BEGIN
    SIKER = -2;
    EXIT;
  END
  SIKER = 1;
END^

SET TERM ; ^
