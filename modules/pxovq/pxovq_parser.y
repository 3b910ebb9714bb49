%define api.pure full
%define api.prefix {pxovq_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CPxovqConfigReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE PXOVQ_STYPE
#define YYLTYPE PXOVQ_LTYPE
}

%code {
#include "modules/pxovq/pxovq_config_reader.h"
#include "modules/pxovq/pxovq_lex.h"

static void pxovq_error(PXOVQ_LTYPE* location, CPxovqConfigReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CPxovqConfigReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    std::int32_t integer;
    char text[64];
}

%token CENTRAL LOOP ADDRESS
%token OBJECT_NAME OBJECT_TYPE OBJECT_TEXT SUPPL_TEXT
%token ACTIVE_MASK ACTIVE_STATE ACTIVE_TEXT DEACTIVE_MASK DEACTIVE_STATE DEACTIVE_TEXT
%token <integer> INTEGER
%token <text> TEXT

%%

file
    : %empty
    | centrals
    ;

centrals
    : central
    | central centrals
    ;

central
    : CENTRAL INTEGER '='                   { reader.BeginCentral(); }
      '{' loops '}'
    ;

loops
    : loop
    | loop loops
    ;

loop
    : LOOP INTEGER '='                      { reader.BeginLoop($2); }
      '{' objects '}'
    ;

objects
    : object
    | object objects
    ;

object
    : ADDRESS INTEGER '.' INTEGER '='       { reader.BeginObject($2, $4); }
      '{' settings '}'                      { reader.EndObject(); }
    ;

settings
    : setting
    | setting settings
    ;

setting
    : OBJECT_NAME '=' TEXT                  { reader.Object().objectName = $3; }
    | OBJECT_TYPE '=' INTEGER               { reader.Object().objectType = $3; }
    | OBJECT_TEXT '=' TEXT                  { reader.Object().objectText = $3; }
    | SUPPL_TEXT '=' TEXT                   { reader.Object().supplText = $3; }
    | ACTIVE_MASK '=' INTEGER               { reader.Object().activeMask = $3; }
    | ACTIVE_STATE '=' INTEGER              { reader.Object().activeState = $3; }
    | ACTIVE_TEXT '=' TEXT                  { reader.Object().activeText = $3; }
    | DEACTIVE_MASK '=' INTEGER             { reader.Object().deactiveMask = $3; }
    | DEACTIVE_STATE '=' INTEGER            { reader.Object().deactiveState = $3; }
    | DEACTIVE_TEXT '=' TEXT                { reader.Object().deactiveText = $3; }
    ;
