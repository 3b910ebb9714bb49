/*
 * Builds the page that chooses the navigation sentences to simulate: two bounded numbers, then a
 * check box per sentence, each tied to its own flag in the caller's structure. A box's caption
 * shows the field layout of its sentence.
 */
#include "dialogs/simulator/prop_simil_dbk.h"

#include "simulator/simulator_settings.h"

CPropSimilDBK::CPropSimilDBK(SimNavigationPage& page) : CSimulatorPage(kResourceId, "DBK - ZDA")
{
    AddEdit(1090, "Channels Number", page.channels, 1, 2);
    AddEdit(1089, "Sub Number", page.subChannels, 1, 4);
    AddCheck(1176, "- - DBK, x.x, f, x.x, M, x.x, F", page.dbk);
    AddCheck(1100, "- - DBS, x.x, f, x.x, M, x.x, F", page.dbs);
    AddCheck(1101, "- - DBT, x.x, f, x.x, M, x.x, F", page.dbt);
    AddCheck(1102, "- - DPT, x.x, x.x", page.dpt);
    // The identifiers do not follow the order on the page, as 1104 stands before 1103, so a box's
    // number cannot be worked out from its place. They are also unique only within a page: the
    // XDRG page uses 1101 to 1112 too.
    AddCheck(1104, "- - GGA, hhmmss.ss, llll.ll, a, yyyyy.yy, a, x, xx, x.x, x.x, M, x.x, M, x,x, xxxx",
             page.gga);
    AddCheck(1103, "- - GLL, llll.ll, a, yyyyy.yy, a, hhmmss.ss, A, a", page.gll);
    AddCheck(1105, "- - GNS, hhmmss.ss, llll.ll, a, yyyyy.yy, a, c- -c, xx, x.x, x.x, x.x, x.x, x.x",
             page.gns);
    AddCheck(1106, "- - HDG, x.x, x.x, a, x.x, a", page.hdg);
    AddCheck(1107, "- - HDT, x.x, T", page.hdt);
    AddCheck(1108, "- - HTC, A, x.x, a, a, a, x.x, x.x, x.x, x.x, x.x, x.x, x.x, a", page.htc);
    AddCheck(1109, "- - HTD, A, x.x, a, a, a, x.x, x.x, x.x, x.x, x.x, x.x, x.x, a", page.htd);
    AddCheck(1110, "- - MWV, x.x, a, x.x, a, A", page.mwv);
    AddCheck(1111, "- - RSA, x.x, A, x.x, A", page.rsa);
    AddCheck(1112, "- - VBW, x.x, x.x, A, x.x, x.x, A", page.vbw);
    AddCheck(1113, "- - VTG, x.x, T, x.x, M, x.x, N, x.x, K, a", page.vtg);
    AddCheck(1114, "- - ZDA, hhmmss.ss, xx, xx, xxxx, xx, xx", page.zda);
}
