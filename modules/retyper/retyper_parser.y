%define api.pure full
%define api.prefix {retyper_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
typedef void* yyscan_t;
class CRetyperReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE RETYPER_STYPE
#define YYLTYPE RETYPER_LTYPE
}

%code {
#include "modules/retyper/retyper_reader.h"
#include "modules/retyper/retyper_lex.h"

static void retyper_error(RETYPER_LTYPE* location, CRetyperReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CRetyperReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    char text[64];
}

%token EVENT BASE DESCRIPTION UNIT
%token <text> STRING

%%

file
    : %empty
    | file block
    ;

block
    : EVENT STRING '{' items '}'            { reader.EndBlock($2); }
    ;

items
    : item
    | items item
    ;

item
    : BASE '=' STRING                       { reader.SetBase($3); }
    | DESCRIPTION '=' STRING                { reader.SetDescription($3); }
    | UNIT '=' STRING                       { reader.SetUnit($3); }
    ;
