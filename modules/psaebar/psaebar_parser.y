%define api.pure full
%define api.prefix {psaebar_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CPsaebarConfigReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE PSAEBAR_STYPE
#define YYLTYPE PSAEBAR_LTYPE
}

%code {
#include "modules/psaebar/psaebar_config_reader.h"
#include "modules/psaebar/psaebar_lex.h"

static void psaebar_error(PSAEBAR_LTYPE* location, CPsaebarConfigReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CPsaebarConfigReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    std::int32_t integer;
    char text[64];
}

%token ADDRESS ALARM
%token <integer> INTEGER
%token <text> TEXT

%%

file
    : %empty
    | blocks
    ;

blocks
    : block
    | block blocks
    ;

block
    : ADDRESS '(' INTEGER ')' '=' '{'       { reader.BeginAddress($3); }
      alarms                                { reader.EndAddress(); }
      '}'
    ;

alarms
    : alarm
    | alarm alarms
    ;

alarm
    : ALARM '(' INTEGER ')' '=' TEXT        { reader.AddAlarm($3, $6); }
    ;
