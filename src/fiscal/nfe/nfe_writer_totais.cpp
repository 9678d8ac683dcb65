/*
 * Writes the closing groups of the note, from totals, transport, billing and payment to additional
 * information, export, purchase, sugar cane, intermediary and technical contact. Each method reads
 * its part of NFe and sends it to the shared Gerador, amounts mostly through Valor2. Most optional
 * groups are tested for content before they are opened, because an opened group always has its
 * closing call and may hold required fields. The layout is chosen by versao_ and LayoutDesde310,
 * which must be set before any of these methods runs. Missing or invalid values and excess counts
 * are reported through alerts and limit checks, while writing continues.
 */
#include <cmath>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {
// Shared alert text for a value that was expected but is blank.
constexpr std::string_view kSemValor = "Nenhum valor informado";
}  // namespace

// The total and ICMSTot groups are written even when every amount is zero; ISSQNtot and retTrib
// appear only if they have content. The calls follow the element sequence of the layout, so a new
// total must go in at its own position and not at the end.
void TNFeW::GravaTotal() {
    TGerador& g = Gerador;
    const TTotal& t = NFe->total;
    const TICMSTot& i = t.ICMSTot;
    g.GravaGrupo("total", "W01");
    g.GravaGrupo("ICMSTot", "W02");
    Valor2("W03", "vBC", i.vBC, 1, "Valor da BC do ICMS");
    Valor2("W04", "vICMS", i.vICMS, 1, "Valor do ICMS");
    // The exempted ICMS is required from this layout on, while the three amounts on the split
    // between states are optional and need not appear when zero.
    if (LayoutDesde310) {
        Valor2("W04a", "vICMSDeson", i.vICMSDeson, 1, "Valor do ICMS Desoneração");
        Valor2("W04c", "vFCPUFDest", i.vFCPUFDest, 0, "Valor do ICMS");
        Valor2("W04e", "vICMSUFDest", i.vICMSUFDest, 0, "Valor do ICMS");
        Valor2("W04g", "vICMSUFRemet", i.vICMSUFRemet, 0, "Valor do ICMS");
    }
    // The FCP total stands between the ICMS and the ST amounts, which is why the 4.00 fields are
    // spread over three separate version tests in this group.
    if (versao_ >= 4.0)
        Valor2("W04h", "vFCP", i.vFCP, 1,
               "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    Valor2("W05", "vBCST", i.vBCST, 1, "Valor da BC do ICMS ST");
    Valor2("W06", "vST", i.vST, 1, "Valor TOTAL Icms substituição Tributária");
    // The two FCP amounts are required in 4.00 even at zero. The single-phase quantities and
    // values are optional, so notes without such goods need not carry them.
    if (versao_ >= 4.0) {
        Valor2("W06a", "vFCPST", i.vFCPST, 1, "Valor do FCP retido por Substituição Tributária");
        Valor2("W06b", "vFCPSTRet", i.vFCPSTRet, 1,
               "Valor do FCP retido por Substituição Tributária");
        Valor2("W06c", "qBCMono", i.qBCMono, 0, "Quantidade tributada do ICMS monofásico");
        Valor2("W06d", "vICMSMono", i.vICMSMono, 0, "Valor do ICMS monofásico próprio");
        Valor2("W06e", "qBCMonoReten", i.qBCMonoReten, 0,
               "Quantidade tributada do ICMS monofásico sujeito a retenção");
        Valor2("W06f", "vICMSMonoReten", i.vICMSMonoReten, 0,
               "Valor do ICMS monofásico sujeito a retenção");
        Valor2("W06g", "qBCMonoRet", i.qBCMonoRet, 0,
               "Quantidade tributada do ICMS monofásico retido anteriormente");
        Valor2("W06h", "vICMSMonoRet", i.vICMSMonoRet, 0,
               "Valor do ICMS monofásico retido anteriormente");
    }
    Valor2("W07", "vProd", i.vProd, 1, "Valor Total Bruto dos Produtos ou Serviços");
    Valor2("W08", "vFrete", i.vFrete, 1, "Valor Total do Frete");
    Valor2("W09", "vSeg", i.vSeg, 1, "Valor Total do Seguro");
    Valor2("W10", "vDesc", i.vDesc, 1, "Valor do desconto");
    Valor2("W11", "vII", i.vII, 1, "Valor do Imposto de Importação");
    Valor2("W12", "vIPI", i.vIPI, 1, "Valor do Imposto sobre Produtos Industrializados");
    if (versao_ >= 4.0)
        Valor2("W12a", "vIPIDevol", i.vIPIDevol, 1, "Valor do IPI Devolvido");
    Valor2("W13", "vPIS", i.vPIS, 1, "Valor do PIS");
    Valor2("W14", "vCOFINS", i.vCOFINS, 1, "Valor do COFINS");
    Valor2("W15", "vOutro", i.vOutro, 1, "Outras Despesas Acessórias");
    Valor2("W16", "vNF", i.vNF, 1, "Valor Total do DF-e");
    Valor2("W16a", "vTotTrib", i.vTotTrib, 0, "Valor Aproximado Total de Tributos");
    g.GravaGrupo("/ICMSTot");

    const TISSQNtot& s = t.ISSQNtot;
    // A group read with only its date (its values at zero) is written back too.
    const bool temCompetencia = std::floor(s.dCompet.valor) != 0;
    // One positive amount among these five opens the group, and so does a date alone from the 3.10
    // layout on. The date counts by its whole part: 45000.5 floors to 45000 and is a date, while
    // 0.5 floors to 0, a time without a day, and is not. Deductions, discounts and the withheld
    // ISS take no part in the test.
    if (s.vServ > 0 || s.vBC > 0 || s.vISS > 0 || s.vPIS > 0 || s.vCOFINS > 0 ||
        (LayoutDesde310 && temCompetencia)) {
        g.GravaGrupo("ISSQNtot", "W17");
        Valor2("W18", "vServ", s.vServ, 0,
               "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor "
               "do Serviço");
        Valor2("W19", "vBC", s.vBC, 0, "Valor da BC do ICMS");
        Valor2("W20", "vISS", s.vISS, 0, "Valor do Imposto sobre Serviço");
        Valor2("W21", "vPIS", s.vPIS, 0, "Valor do PIS");
        Valor2("W22", "vCOFINS", s.vCOFINS, 0, "Valor do COFINS");
        if (LayoutDesde310) {
            // Required, but an empty element is no date: the missing date is told, not written.
            if (temCompetencia)
                g.GravaCampo(fcData, "W22a", "dCompet", 10, 10, 1, s.dCompet,
                             "Data da Prestação do Serviço");
            else
                g.GravaAlerta("W22a", "dCompet", "Data da Prestação do Serviço",
                              kSemValor);
            Valor2("W22b", "vDeducao", s.vDeducao, 0, "Valor da Dedução");
            Valor2("W22c", "vOutro", s.vOutro, 0, "Valor Outras Deduções");
            Valor2("W22d", "vDescIncond", s.vDescIncond, 0, "Valor Desconto Incondicionado");
            Valor2("W22e", "vDescCond", s.vDescCond, 0, "Valor Desconto Condicionado");
            Valor2("W22f", "vISSRet", s.vISSRet, 0, "Valor Retenção ISS");
            // The special regime is optional and its "none" value has no element, so it is skipped
            // rather than converted to text.
            if (s.cRegTrib != reiNenhum)
                g.GravaCampo(fcTexto, "W22g", "cRegTrib", 1, 1, 0,
                             RegimeEspecialISSQNParaTexto(s.cRegTrib),
                             "Código do Regime Especial de Tributação");
        }
        g.GravaGrupo("/ISSQNtot");
    }

    const TretTrib& r = t.retTrib;
    // Any withheld amount or calculation base above zero opens the group. All its fields are
    // optional, so PIS withheld alone does not force the others to appear.
    if (r.vRetPIS > 0 || r.vRetCOFINS > 0 || r.vRetCSLL > 0 || r.vBCIRRF > 0 || r.vIRRF > 0 ||
        r.vBCRetPrev > 0 || r.vRetPrev > 0) {
        g.GravaGrupo("retTrib", "W23");
        Valor2("W24", "vRetPIS", r.vRetPIS, 0, "Valor Retido do PIS");
        Valor2("W25", "vRetCOFINS", r.vRetCOFINS, 0, "Valor Retido do COFINS");
        Valor2("W26", "vRetCSLL", r.vRetCSLL, 0,
               "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
        Valor2("W27", "vBCIRRF", r.vBCIRRF, 0, "Base de Cálculo do IRRF");
        Valor2("W28", "vIRRF", r.vIRRF, 0, "Valor do Imposto de Renda Retido na Fonte");
        Valor2("W29", "vBCRetPrev", r.vBCRetPrev, 0,
               "Base de Cálculo da Retenção da Previdência Social");
        Valor2("W30", "vRetPrev", r.vRetPrev, 0, "Valor da Retenção da Previdência Social");
        g.GravaGrupo("/retTrib");
    }
    g.GravaGrupo("/total");
}

// The freight mode is the only part written for every note; carrier, withheld ICMS, vehicle,
// trailers and volumes follow if present. The order of the blocks is the element order inside
// transp.
void TNFeW::GravaTransp() {
    TGerador& g = Gerador;
    const TTransp& t = NFe->transp;
    g.GravaGrupo("transp", "X01");
    g.GravaCampo(fcTexto, "X02", "modFrete", 1, 1, 1, TextoDaModalidadeFrete(t.modFrete),
                 "Modalidade do Frete");

    const TTransporta& tr = t.transporta;
    // Fields are trimmed before the test, so a carrier record holding only blanks opens no group.
    if (!Apara(tr.CNPJouCPF).empty() || !Apara(tr.xNome).empty() || !Apara(tr.IE).empty() ||
        !Apara(tr.xEnder).empty() || !Apara(tr.xMun).empty() || !Apara(tr.UF).empty()) {
        g.GravaGrupo("transporta", "X03");
        // The carrier may be known by name only; a blank CNPJ/CPF is skipped here instead of being
        // passed on as a required document.
        if (!Apara(tr.CNPJouCPF).empty())
            g.GravaCampoCNPJCPF("X04", "X05", tr.CNPJouCPF, true, true);
        g.GravaCampo(fcTexto, "X06", "xNome", 1, 60, 0, tr.xNome, "Razão Social ou Nome");
        // The exempt word is compared after trimming and written without its blanks. It needs its
        // own case because reducing it to digits would leave nothing, and this optional field
        // would lose it.
        g.GravaCampo(fcTexto, "X07", "IE", 2, 14, 0,
                     Apara(tr.IE) == "ISENTO" ? std::string("ISENTO") : SoDigitos(tr.IE),
                     "Inscrição Estadual");
        g.GravaCampo(fcTexto, "X08", "xEnder", 1, 60, 0, tr.xEnder, "Endereço Completo");
        g.GravaCampo(fcTexto, "X09", "xMun", 1, 60, 0, tr.xMun, "Nome do Município");
        // State is optional for a carrier, so it is validated only when present; a blank one
        // raises no alert.
        if (!Apara(tr.UF).empty()) {
            g.GravaCampo(fcTexto, "X10", "UF", 1, 2, 0, tr.UF, "Sigla da UF");
            if (!ValidaSiglaUF(tr.UF))
                g.GravaAlerta("X10", "UF", "Sigla da UF", "Conteúdo inválido");
        }
        g.GravaGrupo("/transporta");
    }

    const TretTransp& rt = t.retTransp;
    // A single filled field opens the group, and from then on all six are required. A service
    // value of 100 alone, for instance, also sends the base, the rate, the withheld value, the
    // CFOP and the city code.
    if (rt.vServ > 0 || rt.vBCRet > 0 || rt.pICMSRet > 0 || rt.vICMSRet > 0 ||
        !Apara(rt.CFOP).empty() || rt.cMunFG > 0) {
        g.GravaGrupo("retTransp", "X11");
        Valor2("X12", "vServ", rt.vServ, 1,
               "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor "
               "do Serviço");
        Valor2("X13", "vBCRet", rt.vBCRet, 1, "BC da Retenção do ICMS");
        g.GravaCampo(fcDecimal2, "X14", "pICMSRet", 1, 5, 1, rt.pICMSRet, "Alíquota da Retenção");
        Valor2("X15", "vICMSRet", rt.vICMSRet, 1, "Valor do ICMS Retido");
        g.GravaCampo(fcDigitos, "X16", "CFOP", 4, 4, 1, SoDigitos(rt.CFOP), "CFOP");
        g.GravaCampo(fcTexto, "X17", "cMunFG", 7, 7, 1, std::to_string(rt.cMunFG),
                     "Código do Município FG");
        if (!ValidaCodigoMunicipio(rt.cMunFG))
            g.GravaAlerta("X17", "cMunFG", "Código do Município FG", "Conteúdo inválido");
        g.GravaGrupo("/retTransp");
    }

    // Shared by the towing vehicle and the trailers, whose groups have the same fields under
    // different names and ids. A trailer item must therefore remain usable as a TveicTransp. Plate
    // and state are required; RNTC is optional.
    auto veiculo = [&](const TveicTransp& v, const char* grupo, const char* idGrupo,
                       const char* idPlaca, const char* idUF, const char* idRNTC) {
        g.GravaGrupo(grupo, idGrupo);
        g.GravaCampo(fcTexto, idPlaca, "placa", 6, 7, 1, v.placa, "Placa do Veículo");
        g.GravaCampo(fcTexto, idUF, "UF", 2, 2, 1, v.UF, "Sigla da UF");
        if (!ValidaSiglaUF(v.UF))
            g.GravaAlerta(idUF, "UF", "Sigla da UF", "Conteúdo inválido");
        g.GravaCampo(fcTexto, idRNTC, "RNTC", 1, 20, 0, v.RNTC,
                     "Registro Nacional de Transportador de Carga (ANTT)");
        g.GravaGrupo(std::string("/") + grupo);
    };
    const TveicTransp& vt = t.veicTransp;
    // Any one of the three fields opens the vehicle group, so an RNTC alone also sends the plate
    // and state elements.
    if (!Apara(vt.placa).empty() || !Apara(vt.UF).empty() || !Apara(vt.RNTC).empty())
        veiculo(vt, "veicTransp", "X18", "X19", "X20", "X21");
    // The count is checked against 5 before the loop, and the loop still goes through every
    // trailer.
    LimiteOcorrencias(t.reboque.Count(), 5, "X22", "reboque", "Reboque");
    for (const TreboqueCollectionItem& r : t.reboque)
        veiculo(r, "reboque", "X22", "X23", "X24", "X25");

    g.GravaCampo(fcTexto, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão");
    g.GravaCampo(fcTexto, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa");

    // Each volume gets its own group without a content test, so an item left blank in the list
    // still writes its quantity. Weights carry three decimals, unlike the amounts.
    for (const TVolCollectionItem& v : t.vol) {
        g.GravaGrupo("vol", "X26");
        g.GravaCampo(fcInteiro, "X27", "qVol", 1, 15, 1, v.qVol,
                     "Quantidade de volumes transportados");
        g.GravaCampo(fcTexto, "X28", "esp", 1, 60, 0, v.esp, "Espécie dos volumes transportados");
        g.GravaCampo(fcTexto, "X29", "marca", 1, 60, 0, v.marca, "Marca dos volumes transportados");
        g.GravaCampo(fcTexto, "X30", "nVol", 1, 60, 0, v.nVol,
                     "Numeração dos volumes transportados");
        g.GravaCampo(fcDecimal3, "X31", "pesoL", 1, 15, 0, v.pesoL, "Peso Líquido (em kg)");
        g.GravaCampo(fcDecimal3, "X32", "pesoB", 1, 15, 0, v.pesoB, "Peso Bruto (em kg)");
        // Seals are nested: each has its own lacres group inside the volume it closes, so this
        // loop must end before the volume group does.
        for (const TLacresCollectionItem& l : v.lacres) {
            g.GravaGrupo("lacres", "X33");
            g.GravaCampo(fcTexto, "X34", "nLacre", 1, 60, 1, l.nLacre, "Número dos Lacres");
            g.GravaGrupo("/lacres");
        }
        g.GravaGrupo("/vol");
    }
    g.GravaGrupo("/transp");
}

void TNFeW::GravaCobr() {
    TGerador& g = Gerador;
    const TCobr& c = NFe->cobr;
    // The invoice counts as present with a number or any positive amount.
    bool temFat =
        !Apara(c.fat.nFat).empty() || c.fat.vOrig > 0 || c.fat.vDesc > 0 || c.fat.vLiq > 0;
    // Without invoice data and installments the whole group is left out, so no empty cobr element
    // appears. Installments alone are enough to open it, without a fat group inside.
    if (!temFat && c.dup.empty())
        return;
    g.GravaGrupo("cobr", "Y01");
    if (temFat) {
        // The three amounts become required only when the option is on and the version is at least
        // 4.00. With the option on, version 4.00 gives 1 and version 3.10 gives 0.
        int occ = Opcoes.CamposFatObrigatorios && versao_ >= 4.0 ? 1 : 0;
        g.GravaGrupo("fat", "Y02");
        // The number is optional in every layout and may not be empty: none, no element.
        g.GravaCampo(fcTexto, "Y03", "nFat", 1, 60, 0, c.fat.nFat, "Número da fatura");
        Valor2("Y04", "vOrig", c.fat.vOrig, occ, "Valor Original da Fatura");
        Valor2("Y05", "vDesc", c.fat.vDesc, occ, "Valor do desconto");
        Valor2("Y06", "vLiq", c.fat.vLiq, occ, "Valor Líquido da Fatura");
        g.GravaGrupo("/fat");
    }
    const bool v4 = versao_ >= 4.0;
    for (const TDupCollectionItem& d : c.dup) {
        g.GravaGrupo("dup", "Y07");
        // Expected from 4.00 on, but optional to the schema, which takes no empty one: a missing
        // number or date is told, never written as an empty element.
        if (!Apara(d.nDup).empty())
            g.GravaCampo(fcTexto, "Y08", "nDup", 1, 60, 1, d.nDup, "Número da duplicata");
        else if (v4)
            g.GravaAlerta("Y08", "nDup", "Número da duplicata", kSemValor);
        // Only the whole part of the date counts, as for the service date in GravaTotal: a time
        // without a day is treated as missing. Below 4.00 the missing element is left out without
        // an alert.
        if (std::floor(d.dVenc.valor) != 0)
            g.GravaCampo(fcData, "Y09", "dVenc", 10, 10, 1, d.dVenc, "Data de vencimento");
        else if (v4)
            g.GravaAlerta("Y09", "dVenc", "Data de vencimento", kSemValor);
        // The amount is the one field of an installment that is required in every version and
        // never skipped.
        Valor2("Y10", "vDup", d.vDup, 1, "Valor da duplicata");
        g.GravaGrupo("/dup");
    }
    // Compared after the loop: every installment is already written when the limit of 120 is
    // checked.
    LimiteOcorrencias(c.dup.Count(), 120, "Y07", "dup", "Numero do item");
    g.GravaGrupo("/cobr");
}

// The nesting depends on the version. From 4.00 there is one pag group with a detPag for each
// payment, and before that each payment is a pag group of its own. The opening and closing calls
// must test the same v4 value, or the groups would not pair up.
void TNFeW::GravaPag() {
    TGerador& g = Gerador;
    const TpagCollection& lista = NFe->pag;
    bool v4 = versao_ >= 4.0;
    // Opened outside the loop, so from 4.00 the group exists even with an empty payment list.
    // Below 4.00 an empty list writes no pag at all.
    if (v4)
        g.GravaGrupo("pag", "YA01");
    for (const TpagCollectionItem& p : lista) {
        if (v4) {
            g.GravaGrupo("detPag", "YA01a");
            g.GravaCampo(fcTexto, "YA01b", "indPag", 1, 1, 0, IndicadorPagamentoParaTexto(p.indPag),
                         "Indicador da forma de pagamento");
        } else {
            g.GravaGrupo("pag", "YA01");
        }
        g.GravaCampo(fcTexto, "YA02", "tPag", 2, 2, 1, FormaPagamentoParaTexto(p.tPag),
                     "Forma de Pagamento");
        if (v4)
            g.GravaCampo(fcTexto, "YA02a", "xPag", 2, 60, 0, p.xPag,
                         "Descrição do Meio de Pagamento");
        Valor2("YA03", "vPag", p.vPag, 1, "Valor do Pagamento");
        if (v4) {
            g.GravaCampo(fcData, "YA03a", "dPag", 10, 10, 0, p.dPag, "Data do Pagamento");
            // Paying CNPJ and its state go together: once the CNPJ is filled, both are required,
            // and a state without a CNPJ is not written.
            if (!p.CNPJPag.empty()) {
                g.GravaCampo(fcTexto, "YA03b", "CNPJPag", 14, 14, 1, p.CNPJPag,
                             "CNPJ transacional do pagamento");
                g.GravaCampo(fcTexto, "YA03c", "UFPag", 2, 2, 1, p.UFPag,
                             "UF do CNPJ do estabelecimento onde o pagamento foi processado");
            }
        }
        // From 4.00 the group serves PIX, boletos and other electronic payments too.
        if ((v4 || p.tPag == mpCartaoCredito || p.tPag == mpCartaoDebito) &&
            (!p.CNPJ.empty() || p.tpIntegra != ipgNaoInformado)) {
            g.GravaGrupo("card", "YA04");
            g.GravaCampo(fcTexto, "YA04a", "tpIntegra", 1, 1, 1,
                         IntegracaoPagamentoParaTexto(p.tpIntegra),
                         "Tipo de Integração para pagamento");
            // Card brand and authorization number depend on the CNPJ. If the group was opened only
            // by the integration type, neither is sent, even when filled in.
            if (!p.CNPJ.empty()) {
                g.GravaCampo(fcTexto, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)");
                g.GravaCampo(fcTexto, "YA06", "tBand", 2, 2, 0, BandeiraOperadoraParaTexto(p.tBand),
                             "Bandeira da Operadora de Cartão");
                g.GravaCampo(fcTexto, "YA07", "cAut", 1, 128, 0, p.cAut,
                             "Número da Autorização");
            }
            if (v4) {
                g.GravaCampo(fcTexto, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb,
                             "CNPJ do beneficiário do pagamento");
                g.GravaCampo(fcTexto, "YA07b", "idTermPag", 1, 40, 0, p.idTermPag,
                             "Identificador do terminal de pagamento");
            }
            g.GravaGrupo("/card");
        }
        // Closes whichever group this payment opened: detPag inside the common pag, or its own
        // pag.
        g.GravaGrupo(v4 ? "/detPag" : "/pag");
    }
    // Change belongs to the payment list as a whole, not to one payment, so it comes once after
    // the last detPag. Versions below 4.00 get no change element from here.
    if (v4) {
        Valor2("YA09", "vTroco", lista.vTroco, 0, "Valor do troco");
        g.GravaGrupo("/pag");
    }
    LimiteOcorrencias(lista.Count(), 100, "YA01", "pag", "");
}

// The group is skipped only if both texts are blank after trimming and the three lists are empty.
// One process reference is enough to open it.
void TNFeW::GravaInfAdic() {
    TGerador& g = Gerador;
    const TInfAdic& a = NFe->infAdic;
    if (Apara(a.infAdFisco).empty() && Apara(a.infCpl).empty() && a.obsCont.empty() &&
        a.obsFisco.empty() && a.procRef.empty())
        return;
    g.GravaGrupo("infAdic", "Z01");
    g.GravaCampo(fcTexto, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco,
                 "Informações adicionais de interesse do Fisco");
    g.GravaCampo(fcTexto, "Z03", "infCpl", 1, 5000, 0, a.infCpl,
                 "Informações complementares de interesse do contribuinte");
    // Writes one list of observations, for the taxpayer or for the tax authority. The last
    // parameter decides whether the field name is trimmed in the attribute or written as held.
    auto observacoes = [&](const TColecao<TobsCollectionItem>& lista, const char* grupo,
                           const char* idGrupo, const char* idCampo, const char* idTexto,
                           const char* descricao, bool apara) {
        LimiteOcorrencias(lista.Count(), 10, idGrupo, grupo, descricao);
        for (const TobsCollectionItem& o : lista) {
            // For a name of "Pedido" between blanks, obsCont keeps the blanks and obsFisco sends
            // the bare word. The length and blank checks below use the trimmed name in both cases.
            std::string xCampo = apara ? std::string(Apara(o.xCampo)) : o.xCampo;
            // The attribute value is escaped: a quote or ampersand would break the element.
            g.GravaGrupo(std::string(grupo) + " xCampo=\"" + EscapaXML(xCampo) + "\"", idGrupo);
            // The name is an attribute and not a field, so it does not pass through GravaCampo and
            // its limits are checked here by hand. A trimmed length of 20 is accepted and 21
            // raises the alert; the element has already been opened with the full name either way.
            std::string_view aparado = Apara(o.xCampo);
            if (aparado.size() > 20)
                g.GravaAlerta(idCampo, "xCampo", "Identificação do Campo",
                              "Tamanho maior que o máximo permitido");
            else if (aparado.empty())
                g.GravaAlerta(idCampo, "xCampo", "Identificação do Campo",
                              kSemValor);
            g.GravaCampo(fcTexto, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo");
            // The closing call takes the group name alone, since an end tag carries no attributes.
            g.GravaGrupo(std::string("/") + grupo);
        }
    };
    // The three lists go out in the sequence of the layout: taxpayer observations, tax authority
    // observations, process references.
    observacoes(a.obsCont, "obsCont", "Z04", "ZO5", "Z06",
                "Observações de interesse do contribuite", false);
    observacoes(a.obsFisco, "obsFisco", "Z07", "ZO8", "Z09", "Observações de interesse do fisco",
                true);
    for (const TprocRefCollectionItem& p : a.procRef) {
        g.GravaGrupo("procRef", "Z10");
        g.GravaCampo(fcTexto, "Z11", "nProc", 1, 60, 1, p.nProc,
                     "Identificador do processo ou ato concessório");
        g.GravaCampo(fcTexto, "Z12", "indProc", 1, 1, 1, IndicadorProcessoParaTexto(p.indProc),
                     "Indicador da origem do processo");
        g.GravaGrupo("/procRef");
    }
    g.GravaGrupo("/infAdic");
}

// The place of shipment has two sets of fields, one for each layout generation, sharing the group
// and the ids ZA02 and ZA03. Only the set of the current layout is read. Data filled in the other
// set is ignored, and if nothing else is filled no group is written.
void TNFeW::GravaExporta() {
    TGerador& g = Gerador;
    const TExporta& e = NFe->exporta;
    if (!LayoutDesde310) {
        // Either field opens the group, and then both are required. A place without a state is
        // therefore written along with a state element and the result of its check.
        if (Apara(e.UFEmbarq).empty() && Apara(e.xLocEmbarq).empty())
            return;
        g.GravaGrupo("exporta", "ZA01");
        g.GravaCampo(fcTexto, "ZA02", "UFEmbarq", 2, 2, 1, e.UFEmbarq,
                     "Sigla da UF onde ocorrerá o embarque dos produtos");
        if (!ValidaSiglaUF(e.UFEmbarq))
            g.GravaAlerta("ZA02", "UFEmbarq", "Sigla da UF onde ocorrerá o embarque dos produtos",
                          "Conteúdo inválido");
        g.GravaCampo(fcTexto, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq,
                     "Local onde ocorrerá o embarque dos produtos");
    } else {
        if (Apara(e.UFSaidaPais).empty() && Apara(e.xLocExporta).empty())
            return;
        g.GravaGrupo("exporta", "ZA01");
        g.GravaCampo(fcTexto, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais,
                     "Sigla da UF onde ocorrerá o embarque dos produtos");
        if (!ValidaSiglaUF(e.UFSaidaPais))
            g.GravaAlerta("ZA02", "UFSaidaPais",
                          "Sigla da UF onde ocorrerá o embarque dos produtos", "Conteúdo inválido");
        g.GravaCampo(fcTexto, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta,
                     "Local onde ocorrerá o embarque dos produtos");
        // The dispatch place exists only in the newer layout and is optional. It does not open the
        // group by itself.
        g.GravaCampo(fcTexto, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho,
                     "Local de Despacho");
    }
    g.GravaGrupo("/exporta");
}

void TNFeW::GravaCompra() {
    TGerador& g = Gerador;
    const TCompra& c = NFe->compra;
    // The three references are independent and optional; the group needs at least one that is not
    // blank.
    if (Apara(c.xNEmp).empty() && Apara(c.xPed).empty() && Apara(c.xCont).empty())
        return;
    g.GravaGrupo("compra", "ZB01");
    g.GravaCampo(fcTexto, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho");
    g.GravaCampo(fcTexto, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido");
    g.GravaCampo(fcTexto, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato");
    g.GravaGrupo("/compra");
}

// Covers the sugar cane supply: harvest, daily deliveries, monthly quantities, deductions and net
// value, in that order.
void TNFeW::GravaCana() {
    TGerador& g = Gerador;
    const TCana& c = NFe->cana;
    // Quantities and amounts take no part in this test. Without a harvest, a reference month, a
    // daily delivery or a deduction, the totals are not written either.
    if (Apara(c.safra).empty() && Apara(c.ref).empty() && c.forDia.empty() && c.deduc.empty())
        return;
    g.GravaGrupo("cana", "ZC01");
    g.GravaCampo(fcTexto, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra");
    g.GravaCampo(fcTexto, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência");
    // A month has at most 31 days, so 31 entries pass and 32 raise the alert. The loop that
    // follows still writes each of them.
    if (c.forDia.Count() >= 32)
        g.GravaAlerta("ZC04", "forDia", "Grupo de Fornecimento diário de cana",
                      "Número de ocorrências maior que o máximo permitido - Máximo 31");
    for (const TForDiaCollectionItem& f : c.forDia) {
        // The day is an attribute of the opening tag. As a number turned into text it contains
        // nothing that would need escaping, unlike the observation names in GravaInfAdic.
        g.GravaGrupo("forDia dia=\"" + std::to_string(f.dia) + "\"", "ZC04");
        g.GravaCampo(fcDecimal10, "ZC06", "qtde", 11, 21, 1, f.qtde, "Quantidade");
        g.GravaGrupo("/forDia");
    }
    // The totals are written as held in the document; nothing here adds up the daily quantities or
    // the deductions, so whoever fills the note must keep them consistent.
    g.GravaCampo(fcDecimal10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês");
    g.GravaCampo(fcDecimal10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior");
    g.GravaCampo(fcDecimal10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral");
    LimiteOcorrencias(c.deduc.Count(), 10, "ZC10", "deduc",
                      "Grupo de Deduções – Taxas e Contribuições");
    for (const TDeducCollectionItem& d : c.deduc) {
        g.GravaGrupo("deduc", "ZC10");
        g.GravaCampo(fcTexto, "ZC11", "xDed", 1, 60, 1, d.xDed, "Descrição da Dedução");
        g.GravaCampo(fcDecimal2, "ZC12", "vDed", 1, 15, 1, d.vDed, "Valor da Dedução");
        g.GravaGrupo("/deduc");
    }
    Valor2("ZC13", "vFor", c.vFor, 1, "Valor dos Fornecimentos");
    Valor2("ZC14", "vTotDed", c.vTotDed, 1, "Valor Total da Dedução");
    Valor2("ZC15", "vLiqFor", c.vLiqFor, 1, "Valor Líquido dos Fornecimentos");
    g.GravaGrupo("/cana");
}

void TNFeW::GravaInfIntermed() {
    const TinfIntermed& i = NFe->infIntermed;
    // Either value opens the group, and both are then required. The test does not trim, so a value
    // made of blanks counts as filled.
    if (i.CNPJ.empty() && i.idCadIntTran.empty())
        return;
    Gerador.GravaGrupo("infIntermed", "YB01");
    Gerador.GravaCampo(fcTexto, "YB02", "CNPJ", 14, 14, 1, i.CNPJ, "CNPJ do Intermediador");
    Gerador.GravaCampo(fcTexto, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
                       "Identificador cadastrado no intermediador");
    Gerador.GravaGrupo("/infIntermed");
}

// The CNPJ alone decides whether the group exists; a contact, email or phone without it is not
// written.
void TNFeW::GravaInfRespTec() {
    TGerador& g = Gerador;
    const TinfRespTec& r = NFe->infRespTec;
    if (r.CNPJ.empty())
        return;
    g.GravaGrupo("infRespTec", "#081");
    g.GravaCampoCNPJ("#82", r.CNPJ, 1058, true);
    g.GravaCampo(fcTexto, "#083", "xContato", 2, 60, 1, r.xContato, "Nome do Contato");
    g.GravaCampo(fcTexto, "#084", "email", 6, 60, 1, r.email, "Endereço de Email");
    g.GravaCampo(fcTexto, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    // The id and the hash go out as a pair or not at all: both the id number and the secret code
    // must be configured in the writer.
    if (IdCSRT != 0 && !CSRT.empty()) {
        g.GravaCampo(fcInteiro, "#086", "idCSRT", 2, 2, 1, IdCSRT,
                     "Identificador CSRT - Código de Segurança do Responsável Técnico");
        // The code itself is not written, only the hash computed from it and the access key.
        // ChaveAcesso must hold the final key of this note before this method runs, or the hash
        // would belong to another key.
        g.GravaCampo(fcTexto, "#087", "hashCSRT", 28, 28, 1, CalculaHashCSRT(CSRT, ChaveAcesso),
                     "Hash do CSRT - Código de Segurança do Responsável Técnico");
    }
    g.GravaGrupo("/infRespTec");
}

}  // namespace zx::fiscal
