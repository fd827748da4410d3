/* Domains shared by the tables of the practice database. */
CREATE DOMAIN D_KULCS AS INTEGER;
CREATE DOMAIN D_IGENNEM AS CHAR(1) DEFAULT 'N' CHECK (VALUE IS NULL OR VALUE IN ('I', 'N'));
