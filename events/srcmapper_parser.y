%define api.pure full
%define api.prefix {srcmapper_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CSourceMappingReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE SRCMAPPER_STYPE
#define YYLTYPE SRCMAPPER_LTYPE
}

%code {
#include "events/source_mapping_reader.h"
#include "events/srcmapper_lex.h"

static void srcmapper_error(SRCMAPPER_LTYPE* location, CSourceMappingReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CSourceMappingReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    std::int32_t integer;
    char text[64];
}

%token MAP ANY ORIG ARROW BAD_TOKEN
%token <integer> INTEGER
%token <text> STRING
%type <integer> source_word source_index target_word target_index

%%

file
    : %empty
    | file block
    ;

block
    : MAP '=' '{' mappings '}'
    ;

mappings
    : mapping
    | mappings mapping
    ;

mapping
    : source ARROW target
    ;

source
    : '(' source_word ',' source_word ',' source_index ',' STRING ')'
                                            { reader.SetSource($2, $4, $6, $8); }
    ;

source_word
    : INTEGER
    | ANY                                   { $$ = -1; }
    ;

source_index
    : source_word
    | STRING                                { reader.SetIndexName($1); $$ = -2; }
    ;

target
    : '(' target_word ',' target_word ',' target_index ',' STRING ')'
                                            { reader.SetTarget($2, $4, $6, $8); }
    ;

target_word
    : INTEGER
    | ORIG                                  { $$ = -1; }
    ;

target_index
    : target_word
    | STRING                                { reader.SetIndexName($1); $$ = -2; }
    ;
