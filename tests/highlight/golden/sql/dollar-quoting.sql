-- Dollar quoting, comments and strings
/* a block
   comment */
CREATE OR REPLACE FUNCTION greet(name text) RETURNS text AS $$
BEGIN
  RETURN 'Hello, ' || name || '!';
END;
$$ LANGUAGE plpgsql;

CREATE FUNCTION f() RETURNS int AS $body$ SELECT 1 $body$ LANGUAGE sql;

INSERT INTO greetings (id, text, ratio) VALUES (1, 'Grüße, 世界', 0.5), (2, 'it''s', 1e3);
SELECT g.id, count(*) AS n FROM greetings g WHERE g.text LIKE E'%\n%' GROUP BY g.id;
