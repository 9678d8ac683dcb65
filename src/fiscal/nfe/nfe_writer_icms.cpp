/*
 * Builds the ICMS group of one item: an outer ICMS element holding one inner element, whose name
 * and fields depend on the tax situation. GravaICMS first sets flags from the layout version, the
 * amounts filled in and the rejection 938 option, then defines small lambdas for runs of fields
 * that several groups share. An issuer in the Simples Nacional goes through the CSOSN switch and
 * returns early; the others go through the CST switch. Calls run in the order the fields take in
 * the XML, so moving one moves its tag. The item is only read here; output and alerts go to
 * Gerador.
 */
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_writer.h"

namespace zx::fiscal {

namespace {

// Gives the ending added to "ICMS" to name the inner element. CSTs with the same fields share one:
// cstIcms40, cstIcms41 and cstIcms50 all give ICMS40, and the CST field written inside tells them
// apart. The returned views point at string literals, so they outlive the call.
std::string_view SufixoGrupoICMS(TdfeSituacaoTributariaICMS cst, double versao) {
    switch (cst) {
        case cstIcms00:
            return "00";
        case cstIcms10:
            return "10";
        case cstIcms20:
            return "20";
        case cstIcms30:
            return "30";
        case cstIcms40:
        case cstIcms41:
        case cstIcms50:
            return "40";
        case cstIcms51:
            return "51";
        case cstIcms60:
            return "60";
        case cstIcms70:
            return "70";
        case cstIcms80:
            return "80";
        case cstIcms81:
            return "81";
        case cstIcms90:
            return "90";
        case cstIcmsPart10:
        case cstIcmsPart90:
            return "Part";
        case cstIcmsRep41:
            return "ST";
        // This transfer changes element with the layout: ICMS60 at 3.10, ICMSST at 4.00. The body
        // written for cstIcmsRep60 in GravaICMS tests the same 4.00 limit, so the two must change
        // together.
        case cstIcmsRep60:
            return versao < 4.0 ? "60" : "ST";
        case cstIcms02:
            return "02";
        case cstIcms15:
            return "15";
        case cstIcms53:
            return "53";
        case cstIcms61:
            return "61";
        default:
            return {};
    }
}

// Gives the layout ID passed along with the group name. It is keyed by CST alone and doesn't
// mirror the suffixes exactly: cstIcmsRep60 keeps N10b in every version although its element name
// changes, and cstIcms80 shares N10 with cstIcms90 but has its own suffix. A CST added to one
// switch needs a case in the other, or it falls to the plain "N".
std::string_view IDGrupoICMS(TdfeSituacaoTributariaICMS cst) {
    switch (cst) {
        case cstIcms00:
            return "N02";
        case cstIcms10:
            return "N03";
        case cstIcms20:
            return "N04";
        case cstIcms30:
            return "N05";
        case cstIcms40:
        case cstIcms41:
        case cstIcms50:
            return "N06";
        case cstIcms51:
            return "N07";
        case cstIcms60:
            return "N08";
        case cstIcms70:
            return "N09";
        case cstIcms90:
        case cstIcms80:
            return "N10";
        case cstIcms81:
            return "N11";
        case cstIcmsPart10:
        case cstIcmsPart90:
            return "N10a";
        case cstIcmsRep41:
        case cstIcmsRep60:
            return "N10b";
        case cstIcms02:
            return "N02a";
        case cstIcms15:
            return "N03a";
        case cstIcms53:
            return "N07a";
        case cstIcms61:
            return "N08a";
        default:
            return "N";
    }
}

}  // namespace

// Decides whether the tags tied to rejection 938 are required even when they would otherwise be
// optional. Two of the settings depend on the environment of the document: with
// fgtSomenteProducao, a note whose tpAmb is taHomologacao gives false. Settings without a case,
// such as the default fgtNunca, also give false. GravaICMS turns the answer into an occurrence
// count of 1 or 0.
bool TNFeW::ForcarTagsRejeicao938() const {
    switch (Opcoes.ForcarGerarTagRejeicao938) {
        case fgtSempre:
            return true;
        case fgtSomenteProducao:
            return NFe->ide.tpAmb == taProducao;
        case fgtSomenteHomologacao:
            return NFe->ide.tpAmb == taHomologacao;
        default:
            return false;
    }
}

// Writes the whole ICMS element of the item at the given index, which must exist in NFe->det since
// it isn't checked here. Each group opened must be closed under the same name on every path, which
// is why the inner name is kept in a variable until the end.
void TNFeW::GravaICMS(size_t item) {
    const TICMS& c = NFe->det[item].imposto.ICMS;
    TGerador& g = Gerador;
    const bool v4 = versao_ >= 4.0, v310 = versao_ >= 3.1;
    // Each of these flags is true as soon as one amount of its block is above zero, and the block
    // is then written whole. With pFCP 2 and vBCFCP 0, fcp is true and the base goes out along
    // with the percentage.
    const bool fcp = c.vBCFCP > 0 || c.pFCP > 0 || c.vFCP > 0;
    const bool fcpST = c.vBCFCPST > 0 || c.pFCPST > 0 || c.vFCPST > 0;
    const bool fcpSTRet = c.vBCFCPSTRet > 0 || c.pFCPSTRet > 0 || c.vFCPSTRet > 0;
    const bool efetivo = c.pRedBCEfet > 0 || c.vBCEfet > 0 || c.pICMSEfet > 0 || c.vICMSEfet > 0;
    const bool forcar = ForcarTagsRejeicao938();
    // True just for model 55 sales to someone other than a final consumer. For any other model it
    // is false whatever indFinal says, so stRetido leaves out the withheld amounts there.
    const bool paraRevenda = NFe->ide.indFinal != icfConsumidorFinal && NFe->ide.mod == 55;

    auto orig = [&] {
        g.GravaCampo(fcTexto, "N11", "orig", 1, 1, 1, OrigemMercadoriaParaTexto(c.orig),
                     "Origem da mercadoria");
    };
    // In these lambdas occ is the occurrence count handed on to the field: 1 marks it as required
    // in the current group, 0 as optional. The same tag can be required in one group and optional
    // in another, so the caller chooses.
    auto modBC = [&](int occ) {
        g.GravaCampo(fcTexto, "N13", "modBC", 1, 1, occ, ModalidadeBCParaTexto(c.modBC),
                     "Modalidade de determinação da BC do ICMS");
    };
    auto pRedBC = [&](int occ) {
        Aliquota("N14", "pRedBC", c.pRedBC, occ, "Percentual da Redução de BC");
    };
    auto vBC = [&](int occ) { Valor2("N15", "vBC", c.vBC, occ, "Valor da BC do ICMS"); };
    auto pICMS = [&](int occ) { Aliquota("N16", "pICMS", c.pICMS, occ, "Alíquota do imposto"); };
    auto vICMS = [&](int occ) { Valor2("N17", "vICMS", c.vICMS, occ, "Valor do ICMS"); };
    // Base, percentage and value share one occ. Callers test both the 4.00 layout and fcp first,
    // because the lambda checks neither.
    auto blocoFCP = [&](int occ) {
        Valor2("N17a", "vBCFCP", c.vBCFCP, occ, "Valor da Base de Cálculo do FCP");
        Aliquota("N17b", "pFCP", c.pFCP, occ,
                 "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        Valor2("N17c", "vFCP", c.vFCP, occ,
               "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    };
    // Kept apart from blocoST because the CST 90 groups write pMVAST in another percentage shape
    // between modBCST and the remaining ST fields. They call modBCST and restoST themselves, with
    // their own pMVAST in the middle.
    auto modBCST = [&] {
        g.GravaCampo(fcTexto, "N18", "modBCST", 1, 1, 1, ModalidadeBCSTParaTexto(c.modBCST),
                     "Modalidade de determinação da BC do ICMS ST");
    };
    auto restoST = [&] {
        Aliquota("N20", "pRedBCST", c.pRedBCST, 0, "Percentual da Redução de BC do ICMS ST");
        Valor2("N21", "vBCST", c.vBCST, 1, "Valor da BC do ICMS ST");
        Aliquota("N22", "pICMSST", c.pICMSST, 1, "Alíquota do imposto do ICMS ST");
        Valor2("N23", "vICMSST", c.vICMSST, 1, "Valor do ICMS Substituição Tributaria");
    };
    auto blocoST = [&] {
        modBCST();
        Aliquota("N19", "pMVAST", c.pMVAST, 0,
                 "Percentual da margem de valor Adicionado do ICMS ST");
        restoST();
    };
    auto blocoFCPST = [&](int occ) {
        Valor2("N23a", "vBCFCPST", c.vBCFCPST, occ,
               "Valor da Base de Cálculo do FCP por Substituição Tributária");
        Aliquota("N23b", "pFCPST", c.pFCPST, occ,
                 "Percentual do FCP retido por Substituição Tributária");
        Valor2("N23d", "vFCPST", c.vFCPST, occ, "Valor do FCP retido por Substituição Tributária");
    };
    // Used by the groups that carry the exemption under N27a and N28. The ICMS40 group has the
    // same two tags under other IDs and writes them itself.
    auto blocoDesoneracao = [&] {
        Valor2("N27a", "vICMSDeson", c.vICMSDeson, 1, "Valor do ICMS Desoneração");
        g.GravaCampo(fcTexto, "N28", "motDesICMS", 1, 2, 1,
                     MotivoDesoneracaoParaTexto(c.motDesICMS), "Motivo da desoneração do ICMS");
    };
    // All four fields are required once the block is opened, so a single filled one, such as
    // pICMSEfet 18, brings the other three out with it.
    auto blocoEfetivo = [&] {
        Aliquota("N34", "pRedBCEfet", c.pRedBCEfet, 1,
                 "Percentual de redução da base de cálculo efetiva");
        Valor2("N35", "vBCEfet", c.vBCEfet, 1, "Valor da base de cálculo efetiva");
        Aliquota("N36", "pICMSEfet", c.pICMSEfet, 1, "Alíquota do ICMS efetiva");
        Valor2("N37", "vICMSEfet", c.vICMSEfet, 1, "Valor do ICMS efetivo");
    };
    // A fuel quantity (up to 11 whole digits and 4 decimals), optional.
    auto quantidade = [&](const char* id, const char* tag, const Currency& v,
                          const char* descricao) {
        g.GravaCampo(fcDecimal4, id, tag, 1, 16, 0, v, descricao);
    };
    // The three fields are required here. The ICMSST case writes the same tags as optional ones,
    // so it doesn't use this lambda.
    auto blocoFCPSTRet = [&] {
        Valor2("N27a", "vBCFCPSTRet", c.vBCFCPSTRet, 1,
               "Valor da Base de Cálculo do FCP por Substituição Tributária");
        Aliquota("N27b", "pFCPSTRet", c.pFCPSTRet, 1,
                 "Percentual do FCP retido anteriormente por Substituição Tributária");
        Valor2("N27d", "vFCPSTRet", c.vFCPSTRet, 1,
               "Valor do FCP retido por Substituição Tributária");
    };
    auto stRetido = [&] {
        // ICMS60 and CSOSN 500: the withheld ST of a sale that is not to a final consumer.
        if (paraRevenda) {
            Valor2("N26", "vBCSTRet", c.vBCSTRet, 1, "Valor da BC do ICMS ST Retido");
            // Both tags belong to 4.00 and sit between the withheld base and the withheld value,
            // which is why the test is nested here. pST is required, while vICMSSubstituto is
            // required just when the rejection 938 option is in force.
            if (v4) {
                Aliquota("N26a", "pST", c.pST, 1, "Alíquota suportada pelo Consumidor Final");
                Valor2("N26b", "vICMSSubstituto", c.vICMSSubstituto, forcar ? 1 : 0,
                       "Valor do ICMS Substituto");
            }
            Valor2("N27", "vICMSSTRet", c.vICMSSTRet, 1,
                   "Valor do ICMS Substituição Tributaria Retido");
        }
        // These two blocks don't depend on paraRevenda: a 4.00 sale to a final consumer omits the
        // withheld base and value, yet can still carry the FCP and the effective rate.
        if (v4 && fcpSTRet)
            blocoFCPSTRet();
        if (v4 && efetivo)
            blocoEfetivo();
    };

    g.GravaGrupo("ICMS", "N01");
    // A micro-entrepreneur (MEI) is in the Simples Nacional: its items carry a CSOSN too.
    if (NFe->emit.CRT == rtSimplesNacional || NFe->emit.CRT == rtSimplesNacionalMEI) {
        // The name and the ID both come from the CSOSN, by separate conversion functions. The name
        // is kept so that the closing tag matches the opening one.
        std::string nome = "ICMSSN" + std::string(CSOSNParaSufixoTag(c.CSOSN));
        g.GravaGrupo(nome, "N" + std::string(CSOSNParaIDGrupo(c.CSOSN)));
        orig();
        g.GravaCampo(fcTexto, "N12a", "CSOSN", 3, 3, 1, CSOSNParaTexto(c.CSOSN),
                     "Código de Situação da Operação – Simples Nacional");
        // The two credit fields are written as a pair. The cases for 101 and 201 call this
        // unconditionally, while 900 calls it just when the rate is above zero.
        auto credito = [&] {
            Aliquota("N29", "pCredSN", c.pCredSN, 1,
                     "Alíquota aplicável de cálculo do crédito (Simples Nacional).");
            Valor2("N30", "vCredICMSSN", c.vCredICMSSN, 1,
                   "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 "
                   "(Simples Nacional)");
        };
        switch (c.CSOSN) {
            case sn101:
                credito();
                break;
            case sn201:
                blocoST();
                // The FCP of the ST goes between the ST fields and the credit. Its fields are
                // optional in this group but required for 202, 203 and 900.
                if (v4 && fcpST)
                    blocoFCPST(0);
                credito();
                break;
            case sn202:
            case sn203:
                blocoST();
                if (v4 && fcpST)
                    blocoFCPST(1);
                break;
            case sn500:
                stRetido();
                break;
            case sn900:
                // Under CSOSN 900 each block is optional as a whole. The base or the value opens
                // this one, not the rate: with vBC 0, vICMS 0 and pICMS 18 none of the five fields
                // is written. Once it is open, pRedBC is the only optional field.
                if (c.vBC > 0 || c.vICMS > 0) {
                    modBC(1);
                    vBC(1);
                    pRedBC(0);
                    pICMS(1);
                    vICMS(1);
                }
                if (c.vBCST > 0 || c.vICMSST > 0)
                    blocoST();
                if (v4 && fcpST)
                    blocoFCPST(1);
                if (c.pCredSN > 0)
                    credito();
                break;
            // A CSOSN without a case has just the origin and the code in its element, both already
            // written above.
            default:
                break;
        }
        // This branch closes both groups itself, inner one first, because it returns before the
        // shared closing lines at the end of the method.
        g.GravaGrupo("/" + nome);
        g.GravaGrupo("/ICMS");
        return;
    }

    std::string nome = "ICMS" + std::string(SufixoGrupoICMS(c.CST, versao_));
    g.GravaGrupo(nome, IDGrupoICMS(c.CST));
    orig();
    g.GravaCampo(fcTexto, "N12", "CST", 2, 2, 1, CSTICMSParaTexto(c.CST),
                 "Código da situação tributária");
    // Read by the 10 and 90 families, where it adds the sharing fields. The two Part CSTs set it
    // by themselves, even with UFST empty and pBCOp at zero, so their fields are then still
    // written as required.
    const bool particao =
        !c.UFST.empty() || c.pBCOp != 0 || c.CST == cstIcmsPart10 || c.CST == cstIcmsPart90;
    auto blocoParticao = [&] {
        // pBCOp goes out before UFST although its ID is the higher one: the sequence of calls sets
        // the sequence of tags, not the IDs.
        Aliquota("N25", "pBCOp", c.pBCOp, 1, "Percentual da BC operação própria");
        g.GravaCampo(fcTexto, "N24", "UFST", 2, 2, 1, c.UFST, "UF para qual é devido o ICMS ST");
    };
    switch (c.CST) {
        case cstIcms00:
            modBC(1);
            vBC(1);
            pICMS(1);
            vICMS(1);
            // This group has no FCP base, so the test looks at the rate and the value instead of
            // using fcp. A filled vBCFCP alone would make fcp true and lead to two empty FCP
            // fields.
            if (v4 && (c.pFCP > 0 || c.vFCP > 0)) {
                Aliquota("N17b", "pFCP", c.pFCP, 1,
                         "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
                Valor2("N17c", "vFCP", c.vFCP, 1,
                       "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            }
            break;
        case cstIcms10:
        case cstIcmsPart10:
            modBC(1);
            vBC(1);
            if (particao)
                Aliquota2("N14", "pRedBC", c.pRedBC, 0, "Percentual da Redução de BC");
            pICMS(1);
            vICMS(1);
            if (v4 && fcp)
                blocoFCP(1);
            blocoST();
            if (v4 && fcpST)
                blocoFCPST(1);
            if (particao)
                blocoParticao();
            break;
        case cstIcms20:
            modBC(1);
            // Here the reduction is required and comes before the base; in the 10 and 90 families
            // it is optional and follows the base. This difference keeps the own-ICMS fields from
            // being one shared lambda.
            pRedBC(1);
            vBC(1);
            pICMS(1);
            vICMS(1);
            if (v4 && fcp)
                blocoFCP(1);
            if (v310 && c.vICMSDeson > 0)
                blocoDesoneracao();
            break;
        case cstIcms30:
            blocoST();
            if (v4 && fcpST)
                blocoFCPST(1);
            if (v310 && c.vICMSDeson > 0)
                blocoDesoneracao();
            break;
        case cstIcms40:
        case cstIcms41:
        case cstIcms50:
            // Before 3.10 the exempted amount travels in vICMS, with a one-digit reason that is
            // written just when the amount is above zero. From 3.10 on it has its own tag,
            // vICMSDeson, and the reason may take two digits.
            if (!v310) {
                vICMS(0);
                if (c.vICMS > 0)
                    g.GravaCampo(fcTexto, "N28", "motDesICMS", 1, 1, 0,
                                 MotivoDesoneracaoParaTexto(c.motDesICMS),
                                 "Motivo da desoneração do ICMS");
            } else if (c.vICMSDeson > 0) {
                Valor2("N13a", "vICMSDeson", c.vICMSDeson, 1, "Valor do ICMS Desoneração");
                g.GravaCampo(fcTexto, "N13b", "motDesICMS", 1, 2, 1,
                             MotivoDesoneracaoParaTexto(c.motDesICMS),
                             "Motivo da desoneração do ICMS");
            }
            break;
        case cstIcms51:
            // Everything in a deferral group is optional, so an item with no base mode leaves
            // modBC out instead of converting mbcNenhuma to text.
            if (c.modBC != mbcNenhuma)
                modBC(0);
            pRedBC(0);
            vBC(0);
            pICMS(0);
            // The deferral tags came with 3.10; a 2.00 ICMS51 has none of them.
            if (v310) {
                Valor2("N16a", "vICMSOp", c.vICMSOp, 0, "Valor do ICMS");
                Aliquota("N16b", "pDif", c.pDif, 0, "Alíquota do imposto");
                Valor2("N16c", "vICMSDif", c.vICMSDif, 0, "Valor do ICMS");
            }
            // The conditional operator binds last, so the whole "or" picks between 1 and 0. With
            // pICMS 18 and pDif 100 the value due may be zero, but vICMS is still required; with
            // both rates at zero it is optional. Before 3.10 pDif is ignored, as its tag isn't
            // written there.
            vICMS(c.pICMS != 0 || (v310 && c.pDif != 0) ? 1 : 0);
            if (v4 && fcp)
                blocoFCP(1);
            break;
        case cstIcms60:
            if (versao_ >= 2.0) {
                stRetido();
            } else {
                Valor2("N21", "vBCST", c.vBCST, 1, "Valor da BC do ICMS ST");
                Valor2("N23", "vICMSST", c.vICMSST, 1, "Valor do ICMS Substituição Tributaria");
            }
            break;
        case cstIcms70:
            modBC(1);
            pRedBC(1);
            vBC(1);
            pICMS(1);
            vICMS(1);
            if (v4 && fcp)
                blocoFCP(1);
            blocoST();
            if (v4 && fcpST)
                blocoFCPST(1);
            if (versao_ >= 3.0 && c.vICMSDeson > 0)
                blocoDesoneracao();
            break;
        case cstIcms90:
        case cstIcmsPart90:
            // As with CSOSN 900, own ICMS and ST are each opened by their base or value, so a
            // group 90 without amounts holds little more than the origin and the CST.
            if (c.vBC > 0 || c.vICMS > 0) {
                modBC(1);
                vBC(1);
                pRedBC(0);
                pICMS(1);
                vICMS(1);
            }
            if (v4 && fcp)
                blocoFCP(0);
            if (c.vBCST > 0 || c.vICMSST > 0) {
                modBCST();
                Aliquota2("N19", "pMVAST", c.pMVAST, 0,
                          "Percentual da margem de valor Adicionado do ICMS ST");
                restoST();
            }
            if (v4 && fcpST)
                blocoFCPST(0);
            // The exemption is limited to the plain 90: cstIcmsPart90 shares this body but its
            // group ends with the sharing fields instead.
            if (c.CST == cstIcms90 && v310 && c.vICMSDeson > 0)
                blocoDesoneracao();
            if (particao)
                blocoParticao();
            break;
        case cstIcms02:
            // The fuel groups charge a fixed amount per unit, so they have a quantity and an ad
            // rem rate in place of a base and a percentage. The quantity is optional while rate
            // and value are required.
            quantidade("N37a", "qBCMono", c.qBCMono, "Quantidade tributada");
            Aliquota("N38", "adRemICMS", c.adRemICMS, 1, "Alíquota ad rem do imposto");
            Valor2("N39", "vICMSMono", c.vICMSMono, 1, "Valor do ICMS próprio");
            break;
        case cstIcms15:
            quantidade("N37a", "qBCMono", c.qBCMono, "Quantidade tributada");
            Aliquota("N38", "adRemICMS", c.adRemICMS, 1, "Alíquota ad rem do imposto");
            Valor2("N39", "vICMSMono", c.vICMSMono, 1, "Valor do ICMS próprio");
            quantidade("N39a", "qBCMonoReten", c.qBCMonoReten,
                       "Quantidade tributada sujeita a retenção");
            Aliquota("N40", "adRemICMSReten", c.adRemICMSReten, 1,
                     "Alíquota ad rem do imposto com retenção");
            Valor2("N41", "vICMSMonoReten", c.vICMSMonoReten, 1, "Valor do ICMS com retenção");
            // Reduction and reason go together: either one opens the block and both are then
            // required. A reason with a zero percentage therefore still writes pRedAdRem.
            if (c.pRedAdRem != Currency() || !c.motRedAdRem.empty()) {
                Aliquota2("N41a", "pRedAdRem", c.pRedAdRem, 1,
                          "Percentual de redução do valor da alíquota ad rem do ICMS");
                g.GravaCampo(fcTexto, "N41b", "motRedAdRem", 1, 1, 1, c.motRedAdRem,
                             "Motivo da redução do ad rem");
            }
            break;
        case cstIcms53:
            // Unlike the 02 and 15 groups, each field here is optional, so a fully deferred
            // operation can be written with just the amounts it has.
            quantidade("N37a", "qBCMono", c.qBCMono, "Quantidade tributada");
            Aliquota("N38", "adRemICMS", c.adRemICMS, 0, "Alíquota ad rem do imposto");
            Valor2("N39a", "vICMSMonoOp", c.vICMSMonoOp, 0, "Valor do ICMS da operação");
            Aliquota("N39b", "pDif", c.pDif, 0, "Percentual do diferimento");
            Valor2("N39c", "vICMSMonoDif", c.vICMSMonoDif, 0, "Valor do ICMS diferido");
            Valor2("N39d", "vICMSMono", c.vICMSMono, 0, "Valor do ICMS próprio devido");
            quantidade("N39e", "qBCMonoDif", c.qBCMonoDif, "Quantidade tributada diferida");
            Aliquota("N39f", "adRemICMSDif", c.adRemICMSDif, 0,
                     "Alíquota ad rem do imposto diferido");
            break;
        case cstIcms61:
            quantidade("N43a", "qBCMonoRet", c.qBCMonoRet,
                       "Quantidade tributada retida anteriormente");
            Aliquota("N44", "adRemICMSRet", c.adRemICMSRet, 1,
                     "Alíquota ad rem do imposto retido anteriormente");
            Valor2("N45", "vICMSMonoRet", c.vICMSMonoRet, 1,
                   "Valor do ICMS retido anteriormente");
            break;
        case cstIcmsRep41:
        case cstIcmsRep60:
            Valor2("N26", "vBCSTRet", c.vBCSTRet, 1, "BC do ICMS ST retido");
            // Differs from stRetido in two ways: paraRevenda plays no part, and pST as well as
            // vICMSSubstituto is optional unless the rejection 938 option asks for it.
            if (v4) {
                Aliquota("N26a", "pST", c.pST, forcar ? 1 : 0,
                         "Alíquota suportada pelo Consumidor Final");
                Valor2("N26b", "vICMSSubstituto", c.vICMSSubstituto, forcar ? 1 : 0,
                       "Valor do ICMS Substituto");
            }
            Valor2("N27", "vICMSSTRet", c.vICMSSTRet, 1,
                   "Valor do ICMS Substituição Tributaria Retido");
            // Before 4.00 the transfer under CST 60 is an ICMS60 element, which has no place
            // for the destination's ST, and ICMSST has no FCP or effective tags.
            if (c.CST == cstIcmsRep60 && !v4) {
                // The destination amounts are about to be left out, so the alert tells the user
                // when there was something in them. With both at zero nothing is lost and no alert
                // is raised.
                if (c.vBCSTDest > 0 || c.vICMSSTDest > 0)
                    g.GravaAlerta("N31", "vBCSTDest", "BC do ICMS ST da UF de destino",
                                  "Não informado no grupo ICMS60 deste leiaute");
                // Leaves the switch, not the method, so the closing tags below are still written.
                break;
            }
            if (v4 && fcpSTRet) {
                Valor2("N27a", "vBCFCPSTRet", c.vBCFCPSTRet, 0, "Valor da Base de Cálculo do FCP");
                Aliquota("N27b", "pFCPSTRet", c.pFCPSTRet, 0,
                         "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
                Valor2("N27c", "vFCPSTRet", c.vFCPSTRet, 0,
                       "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            }
            Valor2("N31", "vBCSTDest", c.vBCSTDest, 1, "BC do ICMS ST da UF de destino");
            Valor2("N32", "vICMSSTDest", c.vICMSSTDest, 1, "Valor do ICMS ST da UF de destino");
            if (v4 && efetivo)
                blocoEfetivo();
            break;
        default:
            break;
    }
    // Shared end of every CST case. A case that returned instead of breaking would leave both
    // elements open.
    g.GravaGrupo("/" + nome);
    g.GravaGrupo("/ICMS");
}

}  // namespace zx::fiscal
