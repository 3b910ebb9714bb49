%define api.pure full
%define api.prefix {vdrconf_}
%define api.token.prefix {TOK_}
%define parse.error simple

%code requires {
#include <cstdint>
typedef void* yyscan_t;
class CRecorderExportReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE VDRCONF_STYPE
}

%code {
#include "events/recorder_export_reader.h"
#include "events/vdrconf_lex.h"

#include <cstdio>

static void vdrconf_error(CRecorderExportReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError();
}
}

%parse-param {CRecorderExportReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    std::int32_t integer;
    char text[64];
}

%token FILEID FORMATVERSION VESSELID CONFIG DATE TIME USER VESSELNAME CHANNEL SUB END EOL
%token <integer> INTVAL
%token <text> UUIDVAL DATEVAL TIMEVAL TEXTVAL
%type <text> value

%%

file
    : %empty
    | file item
    ;

item
    : FILEID UUIDVAL eol                                { reader.SetFileId($2); }
    | FORMATVERSION INTVAL ',' INTVAL eol
    | VESSELID value eol                                { reader.SetVesselId($2); }
    | eol
    | config_head config_lines END eol
    ;

config_head
    : CONFIG INTVAL eol                                 { reader.BeginConfig($2); }
    ;

config_lines
    : config_line
    | config_lines config_line
    ;

config_line
    : FORMATVERSION INTVAL ',' INTVAL eol
    | DATE DATEVAL eol
    | TIME TIMEVAL eol
    | USER TEXTVAL eol
    | VESSELNAME TEXTVAL eol
    | VESSELNAME TEXTVAL ',' TEXTVAL eol
    | eol
    | channel_head sub_lines END eol
    ;

channel_head
    : CHANNEL INTVAL ',' value eol                      { reader.BeginChannel($2, $4); }
    ;

sub_lines
    : sub_line
    | sub_lines sub_line
    ;

sub_line
    : SUB INTVAL ',' value ',' value ',' value ',' value eol
                                                        { reader.SetSub($2, $4); }
    ;

value
    : INTVAL                                            { std::snprintf($$, sizeof $$, "%d", int($1)); }
    | TEXTVAL
    ;

eol
    : EOL                                               { reader.NextLine(); }
    ;
