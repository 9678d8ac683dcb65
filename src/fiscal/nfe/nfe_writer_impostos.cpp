/*
 * Writes the tax element of an item, and the separate element for returned goods. GravaImposto
 * sets the sequence: a service gets ISSQN, a product gets ICMS and import tax, and both go on to
 * PIS and COFINS. Those two taxes share one pair of writers, fed by a constant table of names and
 * IDs, so a change there affects both. Most methods decide for themselves whether their group is
 * written, while the interstate and returned goods groups leave that to the caller. GravaIPI also
 * changes the model, filling in a missing cEnq.
 */
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

// Sub-elements go out in the order of the calls. Most are called without a test because they
// return without output when their own conditions aren't met.
void TNFeW::GravaImposto(size_t item) {
    const TImposto& imp = NFe->det[item].imposto;
    Gerador.GravaGrupo("imposto", "M01");
    Valor2("M02", "vTotTrib", imp.vTotTrib, 0, "Valor Aproximado Total de Tributos");
    // A service is recognised by its ISSQN situation or, in layouts above 3.00, by a service list
    // code alone. At 2.00 a filled cListServ with sissVazio is still treated as a product, and at
    // 3.10 the same item is a service.
    bool servico =
        imp.ISSQN.cSitTrib != sissVazio || (versao_ > 3.0 && !imp.ISSQN.cListServ.empty());
    if (servico) {
        // From 3.00 on a service can carry IPI as well, and it has to come before ISSQN. For
        // products it comes after ICMS.
        if (versao_ >= 3.0)
            GravaIPI(item);
        GravaISSQN(item);
    } else {
        GravaICMS(item);
        GravaIPI(item);
        GravaII(item);
    }
    GravaPIS(item);
    GravaPISST(item);
    GravaCOFINS(item);
    GravaCOFINSST(item);
    // The share percentage is the switch for the whole group, since GravaICMSUFDest tests nothing
    // itself. The other amounts of the group don't open it.
    if (imp.ICMSUFDest.pICMSInterPart > 0)
        GravaICMSUFDest(item);
    Gerador.GravaGrupo("/imposto");
}

// Writes IPI for model 55 alone. The reference is not const because a missing cEnq is filled in on
// the item itself, so the model may differ after the call.
void TNFeW::GravaIPI(size_t item) {
    if (NFe->ide.mod != 55)
        return;
    TIPI& ipi = NFe->det[item].imposto.IPI;
    // These four CSTs lead to IPITrib with amounts. The others lead to IPINT, which holds just the
    // CST and can be turned off by GerarTagIPIparaNaoTributado.
    bool tributado =
        ipi.CST == cstIpi00 || ipi.CST == cstIpi49 || ipi.CST == cstIpi50 || ipi.CST == cstIpi99;
    if (!Opcoes.GerarTagIPIparaNaoTributado && !tributado)
        return;
    // An item with the code 00, no cEnq and no amounts counts as having no IPI. This must run
    // before cEnq gets its default: afterwards the field is no longer empty and the test could not
    // succeed.
    if (ipi.cEnq.empty() && ipi.CST == cstIpi00 && ipi.vBC == 0 && ipi.qUnid == 0 &&
        ipi.vUnid == 0 && ipi.pIPI == 0 && ipi.vIPI == 0)
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("IPI", "O01");
    if (versao_ < 4.0)
        g.GravaCampo(fcTexto, "O02", "clEnq", 1, 5, 0, ipi.clEnq,
                     "Classe de enquadramento do IPI para Cigarros e Bebidas");
    g.GravaCampo(fcTexto, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
                 "CNPJ do produtor da mercadoria, quando diferente do emitente");
    g.GravaCampo(fcTexto, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo");
    g.GravaCampo(fcInteiro, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    // The tag is required and three characters long, so an empty code becomes "999". The value
    // stays in the model, and a second run over the same item finds it filled.
    if (ipi.cEnq.empty())
        ipi.cEnq = "999";
    g.GravaCampo(fcTexto, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI");
    auto cst = [&] {
        g.GravaCampo(fcTexto, "O09", "CST", 2, 2, 1, CSTIPIParaTexto(ipi.CST),
                     "Código da situação tributária");
    };
    if (!tributado) {
        g.GravaGrupo("IPINT", "O08");
        cst();
        g.GravaGrupo("/IPINT");
    } else {
        // One filled field is enough to select a form: qUnid 10 with vUnid 0 adds up to 10 and
        // selects the unit form. With both forms filled the alert is raised and just the unit form
        // is written; with neither, the percentage form goes out with zeros.
        bool porAliquota = ipi.vBC + ipi.pIPI > 0, porUnidade = ipi.qUnid + ipi.vUnid > 0;
        if (porAliquota && porUnidade)
            g.GravaAlerta("O07", "IPITrib", "IPI Tributável",
                          "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG "
                          "<qUnid> e <vUnid>");
        g.GravaGrupo("IPITrib", "O07");
        cst();
        if (porUnidade) {
            g.GravaCampo(fcDecimal4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
                         "Quantidade total na unidade padrão para tributação (somente para os "
                         "produtos tributados por unidade)");
            g.GravaCampo(fcDecimal4, "O12", "vUnid", 1, 15, 1, ipi.vUnid,
                         "Valor por Unidade Tributável");
        } else {
            Valor2("O10", "vBC", ipi.vBC, 1, "Valor da BC do ICMS");
            Aliquota("O13", "pIPI", ipi.pIPI, 1, "Alíquota do IPI");
        }
        // The tax value closes the group in both forms, so it stays outside the branch.
        Valor2("O14", "vIPI", ipi.vIPI, 1, "Valor do Imposto sobre Produtos Industrializados");
        g.GravaGrupo("/IPITrib");
    }
    g.GravaGrupo("/IPI");
}

void TNFeW::GravaII(size_t item) {
    const TDetCollectionItem& d = NFe->det[item];
    const TII& ii = d.imposto.II;
    // A CFOP starting with 3 marks an import, and the group is then written even with all amounts
    // at zero: 3102 gives the four required fields, while 5102 with no amounts gives nothing.
    bool importacao = !d.prod.CFOP.empty() && d.prod.CFOP[0] == '3';
    if (!(ii.vBC > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 || importacao))
        return;
    Gerador.GravaGrupo("II", "P01");
    Valor2("P02", "vBC", ii.vBC, 1, "Valor da BC do ICMS");
    Valor2("P03", "vDespAdu", ii.vDespAdu, 1, "Valor das despesas aduaneiras");
    Valor2("P04", "vII", ii.vII, 1, "Valor do Imposto de Importação");
    Valor2("P05", "vIOF", ii.vIOF, 1, "Valor do Imposto sobre operações Financeiras");
    Gerador.GravaGrupo("/II");
}

// The PIS and COFINS groups differ only in names, IDs and their CST.
struct NomesContribuicao {
    // The tables below fill these fields by position. Nearly all are plain text pointers, so two
    // swapped entries would compile and write wrong tags; a new field needs its value at the same
    // place in both tables.
    const char* grupo;
    const char* idGrupo;
    const char* aliq;
    const char* qtde;
    const char* nt;
    const char* outr;
    const char* idSub[4];  // Aliq, Qtde, NT, Outr
    const char* idCST;
    const char* idVBC;
    // The rate and value tags and their descriptions serve the ordinary group and the ST group
    // alike. The IDs differ, so the ST group has its own list in idST.
    const char* tagP;
    const char* idP;
    const char* descP;
    const char* tagV;
    const char* idV;
    const char* descV;
    const char* idQBC;
    const char* idVAliq;
    const char* descAlerta;
    // One message for both alerts, the one for the "Outr" form and the one for the ST group; just
    // the description beside it differs.
    const char* msgAlerta;
    const char* grupoST;
    const char* idST[6];  // group, vBC, p, qBCProd, vAliqProd, v
    const char* descAlertaST;
};

namespace {

constexpr NomesContribuicao kPIS = {
    "PIS",
    "Q01",
    "PISAliq",
    "PISQtde",
    "PISNT",
    "PISOutr",
    {"Q02", "Q03", "Q04", "Q05"},
    "Q06",
    "Q07",
    "pPIS",
    "Q08",
    "Alíquota do PIS (em percentual)",
    "vPIS",
    "Q09",
    "Valor do PIS",
    "Q10",
    "Q11",
    "Grupo PIS outras operações",
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
    "<vAliqProd>",
    "PISST",
    {"R01", "R02", "R03", "R04", "R05", "R06"},
    "Grupo de PIS Substituição Tributária"};

// The IDs can't be derived from the PIS table by changing the letter: the value is S11, after the
// quantity fields S09 and S10, whereas PIS has its value at Q09, before Q10 and Q11.
constexpr NomesContribuicao kCOFINS = {
    "COFINS",
    "S01",
    "COFINSAliq",
    "COFINSQtde",
    "COFINSNT",
    "COFINSOutr",
    {"S02", "S03", "S04", "S05"},
    "S06",
    "S07",
    "pCOFINS",
    "S08",
    "Alíquota da COFINS (em percentual)",
    "vCOFINS",
    "S11",
    "Valor do COFINS",
    "S09",
    "S10",
    "Grupo COFINS outras operações",
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
    "<vAliqProd>",
    "COFINSST",
    {"T01", "T02", "T03", "T04", "T05", "T06"},
    "Grupo de COFINS Substituição Tributária"};

// Ordinal ranges shared by the two CST enumerations: 01-02, 03, 04-09, 49-99.
enum class FormaContribuicao { Aliq, Qtde, NT, Outr };

// Takes the position in the enumeration, counted from zero, not the CST code. Positions 0 and 1
// are codes 01 and 02, position 2 is 03, 3 to 8 are 04 to 09, and from 9 on come 49 and above.
// Both enumerations must keep this order, or codes would end up in the wrong element.
FormaContribuicao FormaDoCST(int ordinal) {
    if (ordinal <= 1)
        return FormaContribuicao::Aliq;
    if (ordinal == 2)
        return FormaContribuicao::Qtde;
    if (ordinal <= 8)
        return FormaContribuicao::NT;
    return FormaContribuicao::Outr;
}

}  // namespace

// Writes one PIS or COFINS group. The text and the ordinal must come from the same CST, since one
// is written and the other picks the element. On model 55 the group always goes out; on other
// models it is left out when all five amounts are zero, unless cstSemValor says the code is
// meaningful without them.
void TNFeW::GravaContribuicao(const NomesContribuicao& n, std::string_view cst, int ordinal,
                              bool cstSemValor, Currency vBC, Currency aliq, Currency valor,
                              Currency qBC, Currency vAliq) {
    bool vazio = vBC == 0 && aliq == 0 && valor == 0 && qBC == 0 && vAliq == 0;
    if (NFe->ide.mod != 55 && vazio && !cstSemValor)
        return;
    TGerador& g = Gerador;
    g.GravaGrupo(n.grupo, n.idGrupo);
    auto campoCST = [&] {
        g.GravaCampo(fcTexto, n.idCST, "CST", 2, 2, 1, cst, "Código da situação tributária");
    };
    // The CST is written inside the sub-element, so both forms start with it and must be called
    // after the sub-group is opened.
    auto porAliquota = [&] {
        campoCST();
        Valor2(n.idVBC, "vBC", vBC, 1, "Valor da BC do ICMS");
        Aliquota(n.idP, n.tagP, aliq, 1, n.descP);
        Valor2(n.idV, n.tagV, valor, 1, n.descV);
    };
    auto porQuantidade = [&] {
        campoCST();
        g.GravaCampo(fcDecimal4, n.idQBC, "qBCProd", 1, 16, 1, qBC, "BC da CIDE");
        g.GravaCampo(fcDecimal4, n.idVAliq, "vAliqProd", 1, 15, 1, vAliq,
                     "Valor da alíquota (em reais)");
        Valor2(n.idV, n.tagV, valor, 1, n.descV);
    };
    const char* sub = nullptr;
    // In the first three forms the CST alone decides, and amounts of the other form are not
    // written. The last form accepts either, so the amounts have to decide there.
    switch (FormaDoCST(ordinal)) {
        case FormaContribuicao::Aliq:
            sub = n.aliq;
            g.GravaGrupo(sub, n.idSub[0]);
            porAliquota();
            break;
        case FormaContribuicao::Qtde:
            sub = n.qtde;
            g.GravaGrupo(sub, n.idSub[1]);
            porQuantidade();
            break;
        case FormaContribuicao::NT:
            sub = n.nt;
            g.GravaGrupo(sub, n.idSub[2]);
            campoCST();
            break;
        case FormaContribuicao::Outr:
            sub = n.outr;
            // With vBC 100, aliq 1.65, qBC 10 and vAliq 0.5 both sums are above zero: the alert is
            // raised and just the quantity form is written. With all four at zero the percentage
            // form is used.
            if (vBC + aliq > 0 && qBC + vAliq > 0)
                g.GravaAlerta(n.idSub[3], n.outr, n.descAlerta, n.msgAlerta);
            g.GravaGrupo(sub, n.idSub[3]);
            if (qBC + vAliq > 0)
                porQuantidade();
            else
                porAliquota();
            break;
    }
    // Each case sets sub, and FormaDoCST returns no value outside the four. A new form without a
    // case would leave it null, which must not be added to a string.
    g.GravaGrupo(std::string("/") + sub);
    g.GravaGrupo(std::string("/") + n.grupo);
}

// Here the tax value is the last argument, while GravaContribuicao takes it third. All five have
// the same type, so the compiler won't notice a mix-up.
void TNFeW::GravaContribuicaoST(const NomesContribuicao& n, Currency vBC, Currency aliq,
                                Currency qBC, Currency vAliq, Currency valor) {
    if (!(vBC > 0 || aliq > 0 || qBC > 0 || vAliq > 0 || valor > 0))
        return;
    TGerador& g = Gerador;
    if (aliq + vBC > 0 && qBC + vAliq > 0)
        g.GravaAlerta(n.idST[0], n.grupoST, n.descAlertaST, n.msgAlerta);
    // Both forms filled: the layout forbids it, the alert says so and both are written.
    if (aliq + vBC > 0) {
        g.GravaGrupo(n.grupoST, n.idST[0]);
        Valor2(n.idST[1], "vBC", vBC, 1, "Valor da BC do ICMS");
        Aliquota(n.idST[2], n.tagP, aliq, 1, n.descP);
        Valor2(n.idST[5], n.tagV, valor, 1, n.descV);
        g.GravaGrupo(std::string("/") + n.grupoST);
    }
    if (qBC + vAliq > 0) {
        g.GravaGrupo(n.grupoST, n.idST[0]);
        // The ST group has neither a CST nor a sub-element; its fields sit directly inside the
        // group.
        g.GravaCampo(fcDecimal4, n.idST[3], "qBCProd", 1, 16, 1, qBC, "BC da CIDE");
        g.GravaCampo(fcDecimal4, n.idST[4], "vAliqProd", 1, 15, 1, vAliq,
                     "Valor da alíquota (em reais)");
        Valor2(n.idST[5], n.tagV, valor, 1, n.descV);
        g.GravaGrupo(std::string("/") + n.grupoST);
    }
}

void TNFeW::GravaPIS(size_t item) {
    const TPIS& p = NFe->det[item].imposto.PIS;
    int ordinal = static_cast<int>(p.CST);
    // Codes that are meaningful without amounts: the untaxed range 04 to 09, plus 49 and 99. These
    // keep the group in a model 65 note even when everything is zero, whereas an empty 01 is
    // dropped.
    bool semValor =
        FormaDoCST(ordinal) == FormaContribuicao::NT || p.CST == cstPis49 || p.CST == cstPis99;
    GravaContribuicao(kPIS, CSTPISParaTexto(p.CST), ordinal, semValor, p.vBC, p.pPIS, p.vPIS,
                      p.qBCProd, p.vAliqProd);
}

void TNFeW::GravaCOFINS(size_t item) {
    const TCOFINS& p = NFe->det[item].imposto.COFINS;
    int ordinal = static_cast<int>(p.CST);
    // The same rule as in GravaPIS, spelled out again because the two taxes have separate CST
    // enumerations.
    bool semValor = FormaDoCST(ordinal) == FormaContribuicao::NT || p.CST == cstCofins49 ||
                    p.CST == cstCofins99;
    GravaContribuicao(kCOFINS, CSTCOFINSParaTexto(p.CST), ordinal, semValor, p.vBC, p.pCOFINS,
                      p.vCOFINS, p.qBCProd, p.vAliqProd);
}

void TNFeW::GravaPISST(size_t item) {
    const TPISST& p = NFe->det[item].imposto.PISST;
    GravaContribuicaoST(kPIS, p.vBC, p.pPIS, p.qBCProd, p.vAliqProd, p.vPIS);
}

void TNFeW::GravaCOFINSST(size_t item) {
    const TCOFINSST& p = NFe->det[item].imposto.COFINSST;
    GravaContribuicaoST(kCOFINS, p.vBC, p.pCOFINS, p.qBCProd, p.vAliqProd, p.vCOFINS);
}

void TNFeW::GravaISSQN(size_t item) {
    const TISSQN& s = NFe->det[item].imposto.ISSQN;
    // Any one of these is enough to write the group; cSitTrib isn't among them.
    if (!(s.vBC > 0 || s.vAliq > 0 || s.vISSQN > 0 || s.cMunFG > 0 || !s.cListServ.empty()))
        return;
    TGerador& g = Gerador;
    bool v310 = versao_ >= 3.1;
    g.GravaGrupo("ISSQN", "U01");
    Valor2("U02", "vBC", s.vBC, 1, "Valor da Base de Cálculo do ISSQN");
    Aliquota("U03", "vAliq", s.vAliq, 1, "Alíquota");
    Valor2("U04", "vISSQN", s.vISSQN, 1, "Valor do Imposto sobre Serviço de Qualquer Natureza");
    g.GravaCampo(fcInteiro, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG");
    // The field has already been written at this point; an invalid municipality adds an alert but
    // doesn't stop the group.
    if (!ValidaCodigoMunicipio(s.cMunFG))
        g.GravaAlerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido");
    // The code has five characters from 3.10 on, as in "14.01", and three or four before, as in
    // "1401". The text is written as it stands in the model, without conversion between the two
    // shapes.
    if (v310)
        g.GravaCampo(fcTexto, "U06", "cListServ", 5, 5, 1, s.cListServ,
                     "Lista Prestação de Serviços");
    else
        g.GravaCampo(fcTexto, "U06", "cListServ", 3, 4, 1, s.cListServ,
                     "Lista Prestação de Serviços");
    // The situation tag exists in the 2.xx layouts alone. Its ID, U07, is given to vDeducao from
    // 3.10 on, and the two conditions can't both hold.
    if (versao_ >= 2.0 && versao_ < 3.0)
        g.GravaCampo(fcTexto, "U07", "cSitTrib", 1, 1, 1, SituacaoISSQNParaTexto(s.cSitTrib),
                     "Código de Tributação do ISSQN");
    // Added with 3.10. The amounts and the service details are optional, but indISS and
    // indIncentivo are required whenever the group is written.
    if (v310) {
        Valor2("U07", "vDeducao", s.vDeducao, 0, "Valor da Dedução");
        Valor2("U08", "vOutro", s.vOutro, 0, "Valor Outras Deduções");
        Valor2("U09", "vDescIncond", s.vDescIncond, 0, "Valor Desconto Incondicionado");
        Valor2("U10", "vDescCond", s.vDescCond, 0, "Valor Desconto Condicionado");
        Valor2("U12", "vISSRet", s.vISSRet, 0, "Valor Retenção ISS");
        g.GravaCampo(fcTexto, "U13", "indISS", 1, 1, 1, ExigibilidadeISSParaTexto(s.indISS),
                     "Indicador da Exigibilidade do ISS");
        g.GravaCampo(fcTexto, "U14", "cServico", 1, 20, 0, s.cServico, "Código do Serviço");
        g.GravaCampo(fcInteiro, "U15", "cMun", 1, 7, 0, s.cMun, "Código do Município");
        g.GravaCampo(fcInteiro, "U16", "cPais", 1, 4, 0, s.cPais, "Código do País");
        g.GravaCampo(fcTexto, "U17", "nProcesso", 1, 30, 0, s.nProcesso, "Número do Processo");
        g.GravaCampo(fcTexto, "U18", "indIncentivo", 1, 1, 1,
                     IncentivoFiscalParaTexto(s.indIncentivo), "Indicador de Incentivo Fiscal");
    }
    g.GravaGrupo("/ISSQN");
}

// Opens its group without testing any amount; GravaImposto calls it just for a share percentage
// above zero. All fields are then required, zeros included.
void TNFeW::GravaICMSUFDest(size_t item) {
    const TICMSUFDest& u = NFe->det[item].imposto.ICMSUFDest;
    Gerador.GravaGrupo("ICMSUFDest", "NA01");
    Valor2("NA03", "vBCUFDest", u.vBCUFDest, 1, "Valor da BC do ICMS na UF do destinatário");
    // The separate FCP base came with 4.00; earlier layouts have the FCP rate and value without
    // it.
    if (versao_ >= 4.0)
        Valor2("NA04", "vBCFCPUFDest", u.vBCFCPUFDest, 1,
               "Valor da BC do FCP na UF do destinatário");
    Aliquota("NA05", "pFCPUFDest", u.pFCPUFDest, 1,
             "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
    Aliquota("NA07", "pICMSUFDest", u.pICMSUFDest, 1, "Alíquota interna da UF do destinatário");
    Aliquota2("NA09", "pICMSInter", u.pICMSInter, 1, "Alíquota interestadual das UF envolvidas");
    Aliquota("NA11", "pICMSInterPart", u.pICMSInterPart, 1,
             "Percentual provisório de partilha entre os Estados");
    Valor2("NA13", "vFCPUFDest", u.vFCPUFDest, 1,
           "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
    Valor2("NA15", "vICMSUFDest", u.vICMSUFDest, 1,
           "Valor do ICMS de partilha para a UF do destinatário");
    Valor2("NA17", "vICMSUFRemet", u.vICMSUFRemet, 1,
           "Valor do ICMS de partilha para a UF do remetente");
    Gerador.GravaGrupo("/ICMSUFDest");
}

// Writes its own top element and is not called from GravaImposto, so its caller decides when it
// applies. The IPI group inside holds just the returned value and is unrelated to the one GravaIPI
// writes.
void TNFeW::GravaImpostoDevol(size_t item) {
    const TDetCollectionItem& d = NFe->det[item];
    Gerador.GravaGrupo("impostoDevol", "U50");
    Aliquota2("U51", "pDevol", d.pDevol, 1, "Percentual da Mercadoria Devolvida");
    Gerador.GravaGrupo("IPI", "U60");
    Valor2("U61", "vIPIDevol", d.vIPIDevol, 1, "Valor do IPI Devolvido");
    Gerador.GravaGrupo("/IPI");
    Gerador.GravaGrupo("/impostoDevol");
}

}  // namespace zx::fiscal
