%define api.pure full
%define api.prefix {demomaker_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CDemoMakerReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE DEMOMAKER_STYPE
#define YYLTYPE DEMOMAKER_LTYPE
}

%code {
#include "demomaker/demomaker_reader.h"
#include "demomaker/demomaker_lex.h"

static void demomaker_error(DEMOMAKER_LTYPE* location, CDemoMakerReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CDemoMakerReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    char text[256];
    char symbol;
    std::int64_t number;
}

%token SESSION NAME UUID TIME MEDIA PATH RANGE COUNT SIZE FROM TO DB CONFIG TEMP BADNUMBER
%token <text> STRING
%token <symbol> SYMBOL
%token <number> INTVAL

%%

file
    : %empty
    | file session_block
    | file config_block
    ;

session_block
    : SESSION                               { reader.BeginSession(); }
      '{' session_items '}'                 { reader.EndSession(); }
    ;

session_items
    : session_item
    | session_items session_item
    ;

session_item
    : NAME '=' STRING                       { reader.Session().name = $3; }
    | UUID '=' STRING                       { reader.SetSessionUuid($3); }
    | TIME '=' INTVAL                       { reader.Session().time = std::uint32_t($3); }
    | MEDIA '=' '(' SYMBOL ',' INTVAL ')'   { reader.SetSessionMedia($4, $6); }
    | PATH '=' STRING                       { reader.SetSessionPath($3); }
    | TEMP '=' STRING                       { reader.Session().temp = $3; }
    | range_block
    | CONFIG '=' STRING                     { reader.AddStoredEntry($3); }
    | CONFIG '=' DB STRING                  { reader.AddCurrentEntry($4); }
    ;

range_block
    : RANGE                                 { reader.BeginRange(); }
      '{' range_items '}'                   { reader.EndRange(); }
    ;

range_items
    : range_item
    | range_items range_item
    ;

range_item
    : COUNT '=' INTVAL                      { reader.Range().count = std::int32_t(std::uint32_t($3)); }
    | SIZE '=' INTVAL                       { reader.Range().size = $3; }
    | FROM '=' INTVAL                       { reader.Range().from = CTimeValue::FromMilliseconds($3); }
    | TO '=' INTVAL                         { reader.Range().to = CTimeValue::FromMilliseconds($3); }
    | DB '=' STRING                         { reader.Range().db = $3; }
    | PATH '=' STRING                       { reader.SetRangePath($3); }
    ;

config_block
    : CONFIG                                { reader.BeginConfiguration(); }
      '{' config_items '}'                  { reader.EndConfiguration(); }
    ;

config_items
    : config_item
    | config_items config_item
    ;

config_item
    : NAME '=' STRING                       { reader.Configuration().name = $3; }
    | UUID '=' STRING                       { reader.Configuration().uuid = $3; }
    | DB '=' STRING                         { reader.Configuration().db = $3; }
    | TIME '=' INTVAL                       { reader.Configuration().time = std::uint32_t($3); }
    ;
