/*
 * Writes the item section of an NF-e document: one det group per entry of NFe->det, holding the
 * product data, the taxes and any returned-goods tax. GravaDet drives the loop and passes each
 * item's index on. GravaProd writes the product group and calls the vehicle, medicine, weapon and
 * fuel writers before closing it. All of them append to the shared Gerador, so the order of calls
 * is the order of the output, and every opened group needs its closing call. The layout version in
 * versao_ decides which fields and tags appear, and failed content checks raise alerts beside
 * fields already written.
 */
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

// Compared with cProdANP in GravaComb; a match adds the pGLP, pGNn, pGNi and vPart fields, which
// other products do not get.
constexpr int kProdutoGLP = 210203001;
// Held as Currency so that GravaComb compares it with a percentage of the same type, without a
// conversion to floating point.
const Currency kCem = 100;

}  // namespace

// Walks the items in list order and passes the index, not the item, so each callee looks up
// NFe->det[i] again. The number shown in the output comes from prod.nItem, not from the loop
// index, so the caller must have filled nItem beforehand.
void TNFeW::GravaDet() {
    const TDetCollection& lista = NFe->det;
    for (size_t i = 0; i < lista.Count(); ++i) {
        const TDetCollectionItem& d = lista[i];
        std::string nItem = std::to_string(d.prod.nItem);
        // The attribute travels inside the group name, giving for instance det nItem="3". The
        // closing call further down therefore names only /det.
        Gerador.GravaGrupo("det nItem=\"" + nItem + "\"", "H01");
        Gerador.PreencheCampoTXT("nItem", nItem);
        GravaProd(i);
        GravaImposto(i);
        // The returned-goods tax group depends on a positive percentage alone; with zero it is
        // left out. It has to come after the tax group and before infAdProd.
        if (d.pDevol > 0)
            GravaImpostoDevol(i);
        // The level is set to H01 by hand because infAdProd belongs to det itself, not to the
        // product or tax groups written just before it.
        Gerador.IDNivel = "H01";
        Gerador.GravaCampo(fcTexto, "V01", "infAdProd", 1, 500, 0, d.infAdProd,
                           "Informações adicionais do Produto");
        Gerador.GravaGrupo("/det");
    }
    // Runs once after the loop, so a list of 991 items is written in full and then reported
    // against the limit of 990. The nested lists below follow the same pattern.
    LimiteOcorrencias(lista.Count(), 990, "H02", "nItem", "Numero do item");
}

// Fields are emitted in layout order, which is not the order of their ids: I50 goes out before
// I30, for example. The NF-e schema fixes the sequence of elements, so moving a call here changes
// whether the document validates.
void TNFeW::GravaProd(size_t item) {
    const TDetCollectionItem& d = NFe->det[item];
    const TProd& p = d.prod;
    TGerador& g = Gerador;
    g.GravaGrupo("prod", "I01");
    g.GravaCampo(fcTexto, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço");
    g.GravaCampo(fcTexto, "I03", "cEAN", 0, 14, 1, p.cEAN, "Código de Barra do Item");
    // An empty code and the literal SEM GTIN both mean there is no barcode, so neither goes to the
    // GTIN check. For other values the returned text is the error, and an empty result means the
    // code passed.
    if (!p.cEAN.empty() && p.cEAN != "SEM GTIN") {
        std::string erro = ValidaGTIN(p.cEAN);
        if (!erro.empty())
            g.GravaAlerta("I03", "cEAN", "Código de Barra do Item", erro);
    }
    // Needs all three conditions: model 65, the homologation environment and item number 1. Only
    // then does the fixed notice replace the description in the output; later items keep their own
    // text, and p.xProd itself is left unchanged.
    bool homologacaoNFCe = NFe->ide.mod == 65 && NFe->ide.tpAmb == taHomologacao && p.nItem == 1;
    g.GravaCampo(
        fcTexto, "I04", "xProd", 1, 120, 1,
        homologacaoNFCe
            ? std::string("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
            : p.xProd,
        "Descrição do Produto ou Serviço");
    // NCM is mandatory from layout 2.0 on and optional before. The sixth argument carries this: 1
    // for a required field, 0 for an optional one.
    g.GravaCampo(fcTexto, "I05", "NCM", 2, 8, versao_ >= 2.0 ? 1 : 0, p.NCM, "Código NCM");
    for (const TNVECollectionItem& n : p.NVE) {
        g.GravaCampo(fcTexto, "I05a", "NVE", 6, 6, 0, n.NVE,
                     "Nomenclatura de Valor Aduaneiro e Estatística");
        // The code is checked after it is written, so an invalid one still appears in the output
        // along with its alert. Most content checks in these methods work this way.
        if (!ValidaCodigoNVE(n.NVE))
            g.GravaAlerta("I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística",
                          "Conteúdo inválido");
    }
    LimiteOcorrencias(p.NVE.Count(), 8, "I05a", "NVE", "Numero do item");
    // Reduced to digits once, for both version branches: 12.345.67 becomes 1234567, which fits the
    // fixed size of 7. The emptiness test below looks at this reduced value, so a CEST holding
    // only punctuation counts as missing.
    std::string cest = SoDigitos(p.CEST);
    if (versao_ >= 4.0) {
        // From layout 4.0 on, indEscala and CNPJFab accompany the CEST. Without a CEST both are
        // skipped, even if they are filled in. cBenef and gCred lie outside this condition.
        if (!cest.empty()) {
            g.GravaCampo(fcTexto, "I05c", "CEST", 7, 7, 1, cest,
                         "Código Identificador da Substitução Tributária");
            g.GravaCampo(fcTexto, "I05d", "indEscala", 1, 1, 0, TextoDaEscalaProducao(p.indEscala),
                         "Indicador de Escala de Produção");
            g.GravaCampo(fcTexto, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab,
                         "CNPJ do Fabricante da Mercadoria");
        }
        g.GravaCampo(fcTexto, "I05f", "cBenef", 8, 10, 0, p.cBenef,
                     "Código de Benefício Fiscal na UF aplicado ao item");
        for (const TgCredCollectionItem& c : p.gCred) {
            g.GravaGrupo("gCred", "I05g");
            g.GravaCampo(fcTexto, "I05h", "cCredPresumido", 8, 10, 1, c.cCredPresumido,
                         "Código de Benefício Fiscal de Crédito Presumido");
            Aliquota("I05i", "pCredPresumido", c.pCredPresumido, 1,
                     "Percentual do Crédito Presumido");
            Valor2("I05j", "vCredPresumido", c.vCredPresumido, 1, "Valor do Crédito Presumido");
            g.GravaGrupo("/gCred");
        }
        LimiteOcorrencias(p.gCred.Count(), 4, "I05g", "gCred", "Crédito presumido");
    } else {
        // Before layout 4.0 the CEST stands alone, under a different id and as an optional field.
        g.GravaCampo(fcTexto, "I05w", "CEST", 7, 7, 0, cest,
                     "Código Identificador da Substitução Tributária");
    }
    g.GravaCampo(fcTexto, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI");
    g.GravaCampo(fcDigitos, "I08", "CFOP", 4, 4, 1, SoDigitos(p.CFOP), "CFOP");
    g.GravaCampo(fcTexto, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial");
    g.GravaCampo(fcDecimal4, "I10", "qCom", 0, 15, 1, p.qCom, "Quantidade Comercial");
    // Unit prices carry ten decimal places from layout 2.0 on and four before, while the quantity
    // keeps four in both. vUnTrib below follows the same rule.
    g.GravaCampo(versao_ >= 2.0 ? fcDecimal10 : fcDecimal4, "I10a", "vUnCom", 0, 21, 1, p.vUnCom,
                 "Valor Unitário de Comercialização");
    g.GravaCampo(fcDecimal2, "I11", "vProd", 0, 15, 1, p.vProd,
                 "Valor Total Bruto dos Produtos ou Serviços");
    g.GravaCampo(fcTexto, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib,
                 "Código de Barra do Item Tributação");
    // The taxable unit may have its own barcode, so it gets the same check as cEAN, independently
    // of that field's result.
    if (!p.cEANTrib.empty() && p.cEANTrib != "SEM GTIN") {
        std::string erro = ValidaGTIN(p.cEANTrib);
        if (!erro.empty())
            g.GravaAlerta("I12", "cEANTrib", "Código de Barra do Item Tributação", erro);
    }
    g.GravaCampo(fcTexto, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável");
    g.GravaCampo(fcDecimal4, "I14", "qTrib", 0, 15, 1, p.qTrib, "Quantidade Tributável");
    g.GravaCampo(versao_ >= 2.0 ? fcDecimal10 : fcDecimal4, "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib,
                 "Valor unitário de Tributação");
    g.GravaCampo(fcDecimal2, "I15", "vFrete", 0, 15, 0, p.vFrete, "Valor Total do Frete");
    g.GravaCampo(fcDecimal2, "I16", "vSeg", 0, 15, 0, p.vSeg, "Valor Total do Seguro");
    g.GravaCampo(fcDecimal2, "I17", "vDesc", 0, 15, 0, p.vDesc, "Valor do desconto");
    g.GravaCampo(fcDecimal2, "I17a", "vOutro", 0, 15, 0, p.vOutro, "Outras Despesas Acessórias");
    if (versao_ >= 2.0)
        g.GravaCampo(fcTexto, "I17b", "indTot", 1, 1, 1, CompoeTotalParaTexto(p.indTot),
                     "Indicador de soma no total da NFe");

    // One DI group per import declaration, with its additions nested inside. The adi loop must
    // finish before /DI is written.
    for (const TDICollectionItem& di : p.DI) {
        g.GravaGrupo("DI", "I18");
        g.GravaCampo(fcTexto, "I19", "nDI", 1, 12, 1, di.nDI,
                     "Numero do Documento de Importação DI/DSI/DA");
        // Either number format is accepted, so the alert is raised only when both checks reject
        // the value.
        if (!ValidaNumeroDSI(di.nDI) && !ValidaNumeroDI(di.nDI))
            g.GravaAlerta("I19", "nDI", "Numero do Documento de Importação DI/DSI/DA",
                          "Conteúdo inválido");
        g.GravaCampo(fcData, "I20", "dDI", 10, 10, 1, di.dDI, "Data de registro da DI/DSI/DA");
        g.GravaCampo(fcTexto, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço");
        g.GravaCampo(fcTexto, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb,
                     "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        if (!ValidaSiglaUF(di.UFDesemb))
            g.GravaAlerta("I22", "UFDesemb", "Sigla da UF onde ocorreu o Desembaraço Aduaneiro",
                          "Conteúdo inválido");
        g.GravaCampo(fcData, "I23", "dDesemb", 10, 10, 1, di.dDesemb,
                     "Data do Desembaraço Aduaneiro");
        // Transport, intermediation and third-party fields exist from layout 3.0 on. They sit
        // between dDesemb and cExportador, which is why the version test splits the group here.
        if (versao_ >= 3.0) {
            g.GravaCampo(fcTexto, "I23a", "tpViaTransp", 1, 2, 1,
                         ViaTransporteParaTexto(di.tpViaTransp), "Via de Transporte Internacional");
            // The AFRMM value is required only for sea transport; for other routes the field is
            // optional.
            g.GravaCampo(fcDecimal2, "I23b", "vAFRMM", 0, 15, di.tpViaTransp == vtMaritima ? 1 : 0,
                         di.vAFRMM, "Valor da AFRMM");
            g.GravaCampo(fcTexto, "I23c", "tpIntermedio", 1, 1, 1,
                         FormaImportacaoParaTexto(di.tpIntermedio), "Forma de Importação");
            g.GravaCampo(fcTexto, "I23d", "CNPJ", 14, 14, 0, di.CNPJ, "CNPJ(MF)");
            g.GravaCampo(fcTexto, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF");
            // UFTerceiro is optional, so its state check is skipped when empty, whereas UFDesemb
            // above is required and is checked in every case.
            if (!di.UFTerceiro.empty() && !ValidaSiglaUF(di.UFTerceiro))
                g.GravaAlerta("I23e", "UFTerceiro", "Sigla da UF", "Conteúdo inválido");
        }
        g.GravaCampo(fcTexto, "I24", "cExportador", 1, 60, 1, di.cExportador,
                     "Código do exportador");
        for (const TAdiCollectionItem& a : di.adi) {
            g.GravaGrupo("adi", "I25");
            g.GravaCampo(fcInteiro, "I26", "nAdicao", 1, 3, 1, a.nAdicao, "Numero da Adição");
            g.GravaCampo(fcInteiro, "I27", "nSeqAdic", 1, 3, 1, a.nSeqAdic,
                         "Numero seqüencial do item dentro da adição");
            g.GravaCampo(fcTexto, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante");
            g.GravaCampo(fcDecimal2, "I29", "vDescDI", 0, 15, 0, a.vDescDI,
                         "Valor do desconto do item da DI – adição");
            g.GravaCampo(fcTexto, "I29a", "nDraw", 9, 11, 0, a.nDraw, "Número do Drawback");
            // A blank drawback number is allowed and raises no alert; only a filled one is
            // validated. The same test guards nDraw in detExport.
            if (!Apara(a.nDraw).empty() && !ValidaNumeroDrawback(a.nDraw))
                g.GravaAlerta("I29a", "nDraw", "Número do Drawback", "Conteúdo inválido");
            g.GravaGrupo("/adi");
        }
        LimiteOcorrencias(di.adi.Count(), 100, "I25", "adi", "Numero do item");
        g.GravaGrupo("/DI");
    }
    LimiteOcorrencias(p.DI.Count(), 100, "I18", "DI", "Numero do item");

    for (const TdetExportCollectionItem& e : p.detExport) {
        g.GravaGrupo("detExport", "I50");
        g.GravaCampo(fcTexto, "I51", "nDraw", 9, 11, 0, e.nDraw, "Número do Drawback");
        if (!Apara(e.nDraw).empty() && !ValidaNumeroDrawback(e.nDraw))
            g.GravaAlerta("I51", "nDraw", "Número do Drawback", "Conteúdo inválido");
        // Filling either nRE or chNFe is enough to open the indirect export group. Once it is
        // open, both are written as required fields and both are checked.
        if (!e.nRE.empty() || !e.chNFe.empty()) {
            g.GravaGrupo("exportInd", "I52");
            g.GravaCampo(fcTexto, "I53", "nRE", 12, 12, 1, e.nRE,
                         "Número do Registro de Exportação");
            if (!ValidaNumeroRE(e.nRE))
                g.GravaAlerta("I53", "nRE", "Número do Registro de Exportação",
                              "Conteúdo inválido");
            g.GravaCampo(fcDigitos, "I54", "chNFe", 44, 44, 1, SoDigitos(e.chNFe),
                         "Chave de acesso das NF-e referenciadas");
            if (!ValidaChaveAcesso(e.chNFe))
                g.GravaAlerta("I54", "chNFe", "Chave de acesso das NF-e referenciadas",
                              "Conteúdo inválido");
            g.GravaCampo(fcDecimal4, "I55", "qExport", 0, 15, 1, e.qExport, "Qtde Exportada");
            g.GravaGrupo("/exportInd");
        }
        g.GravaGrupo("/detExport");
    }
    LimiteOcorrencias(p.detExport.Count(), 500, "I50", "detExport", "Numero do item");

    g.GravaCampo(fcTexto, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido");
    g.GravaCampo(fcTexto, "I31", "nItemPed", 6, 6, 0, SoDigitos(p.nItemPed),
                 "Item do Pedido de Compra da DI – adição");
    g.GravaCampo(fcTexto, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI");

    // Batch tracking lives here from layout 4.0 on. In earlier layouts the same four values,
    // nLote, qLote, dFab and dVal, are written per medicine in GravaMed, so the two version tests
    // must stay in step.
    if (versao_ >= 4.0) {
        for (const TRastroCollectionItem& r : p.rastro) {
            g.GravaGrupo("rastro", "I80");
            g.GravaCampo(fcTexto, "I81", "nLote", 1, 20, 1, r.nLote,
                         "Número do Lote do medicamento");
            g.GravaCampo(fcDecimal3, "I82", "qLote", 0, 11, 1, r.qLote,
                         "Quantidade de produto no Lote do medicamento");
            g.GravaCampo(fcData, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação");
            g.GravaCampo(fcData, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade");
            g.GravaCampo(fcTexto, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação");
            g.GravaGrupo("/rastro");
        }
        LimiteOcorrencias(p.rastro.Count(), 500, "I80", "rastro", "Numero do item");
    }

    // These can be called for every item because each writes nothing when its data is absent: a
    // blank chassis, an empty list or a product code of zero. They must run before /prod closes
    // the group they belong to.
    GravaVeicProd(item);
    GravaMed(item);
    GravaArma(item);
    GravaComb(item);
    // The RECOPI number is checked only when it is not blank, and it still belongs inside prod.
    if (!Apara(p.nRECOPI).empty()) {
        g.GravaCampo(fcTexto, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI");
        if (!ValidaNumeroRECOPI(p.nRECOPI))
            g.GravaAlerta("L109", "nRECOPI", "Número do RECOPI", "Conteúdo inválido");
    }
    g.GravaGrupo("/prod");
}

// The chassis number decides whether the item is a vehicle. If it is blank, nothing is written,
// even when other vehicle fields are filled; otherwise the whole group goes out.
void TNFeW::GravaVeicProd(size_t item) {
    const TveicProd& v = NFe->det[item].prod.veicProd;
    if (Apara(v.chassi).empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("veicProd", "J01");
    g.GravaCampo(fcTexto, "J02", "tpOp", 1, 1, 1, TextoDaOperacaoVeiculo(v.tpOp),
                 "Tipo da operação");
    g.GravaCampo(fcTexto, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
    g.GravaCampo(fcTexto, "J04", "cCor", 4, 4, 1, v.cCor, "Cor do Veículo");
    g.GravaCampo(fcTexto, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
    g.GravaCampo(fcTexto, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor");
    // Layout 2.0 renamed this tag: the same v.cilin value goes out as cilin from then on and as
    // CM3 before. The CMT and CMKG pair below works the same way.
    g.GravaCampo(fcTexto, "J07", versao_ >= 2.0 ? "cilin" : "CM3", 4, 4, 1, v.cilin, "Cilindradas");
    g.GravaCampo(fcTexto, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)");
    g.GravaCampo(fcTexto, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)");
    g.GravaCampo(fcTexto, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série");
    g.GravaCampo(fcTexto, "J11", "tpComb", 2, 2, 1, v.tpComb, "Tipo de combustível");
    g.GravaCampo(fcTexto, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor");
    g.GravaCampo(fcTexto, "J13", versao_ >= 2.0 ? "CMT" : "CMKG", 9, 9, 1, v.CMT,
                 "Capacidade Máxima de Tração");
    g.GravaCampo(fcTexto, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos");
    g.GravaCampo(fcInteiro, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação");
    g.GravaCampo(fcInteiro, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação");
    g.GravaCampo(fcTexto, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura");
    g.GravaCampo(fcInteiro, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo");
    g.GravaCampo(fcInteiro, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo");
    g.GravaCampo(fcTexto, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN");
    g.GravaCampo(fcTexto, "J22", "condVeic", 0, 1, 1, TextoDoEstadoVeiculo(v.condVeic),
                 "Condições do Veículo");
    g.GravaCampo(fcTexto, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo");
    // The DENATRAN colour, the seating capacity and the restriction code have no place in layouts
    // before 2.0, so they are left out there.
    if (versao_ >= 2.0) {
        g.GravaCampo(fcTexto, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN,
                     "Código da Cor DENATRAN");
        g.GravaCampo(fcInteiro, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação");
        g.GravaCampo(fcInteiro, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição");
    }
    g.GravaGrupo("/veicProd");
}

// The content of each med group depends on the version: an ANVISA code from 4.0 on, batch data
// before. The maximum price closes the group in both.
void TNFeW::GravaMed(size_t item) {
    const auto& lista = NFe->det[item].prod.med;
    TGerador& g = Gerador;
    for (const TmedCollectionItem& m : lista) {
        g.GravaGrupo("med", "K01");
        if (versao_ >= 4.0) {
            g.GravaCampo(fcTexto, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA,
                         "Código de Produto da ANVISA");
            // Six characters satisfy the size range of 6 to 13, but ISENTO is the only value of
            // that length accepted. So 123456 passes the size limit and raises an alert here,
            // while ISENTO does not.
            if (m.cProdANVISA.size() == 6 && m.cProdANVISA != "ISENTO")
                g.GravaAlerta("K01a", "cProdANVISA", "Código de Produto da ANVISA",
                              "Valor inválido.");
            g.GravaCampo(fcTexto, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao,
                         "Motivo da isenção da ANVISA");
        } else {
            g.GravaCampo(fcTexto, "K02", "nLote", 1, 20, 1, m.nLote,
                         "Número do Lote do medicamento");
            g.GravaCampo(fcDecimal3, "K03", "qLote", 0, 11, 1, m.qLote,
                         "Quantidade de produto no Lote do medicamento");
            g.GravaCampo(fcData, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação");
            g.GravaCampo(fcData, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade");
        }
        g.GravaCampo(fcDecimal2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor");
        g.GravaGrupo("/med");
    }
    // Layout 4.0 allows a single med group per item, since its batches moved to the rastro list;
    // earlier layouts allow 500.
    LimiteOcorrencias(lista.Count(), versao_ >= 4.0 ? 1 : 500, "K01", "med", "Numero do item");
}

// Writes one arma group per list entry, without version differences. An empty list produces no
// output.
void TNFeW::GravaArma(size_t item) {
    const auto& lista = NFe->det[item].prod.arma;
    TGerador& g = Gerador;
    for (const TarmaCollectionItem& a : lista) {
        g.GravaGrupo("arma", "L01");
        g.GravaCampo(fcTexto, "L02", "tpArma", 1, 1, 1, TextoDoUsoArma(a.tpArma),
                     "Indicador do tipo de arma de fogo");
        g.GravaCampo(fcTexto, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série");
        g.GravaCampo(fcTexto, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano");
        g.GravaCampo(fcTexto, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa");
        g.GravaGrupo("/arma");
    }
    LimiteOcorrencias(lista.Count(), 500, "L01", "arma", "Numero do item");
}

// A positive ANP product code marks the item as fuel; zero or less ends the method before any
// group is opened. The layout and the old ICMS values then choose between two endings for the comb
// group.
void TNFeW::GravaComb(size_t item) {
    const TComb& c = NFe->det[item].prod.comb;
    if (c.cProdANP <= 0)
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("comb", "L01");
    g.GravaCampo(fcInteiro, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP");
    if (versao_ >= 4.0) {
        g.GravaCampo(fcTexto, "LA03", "descANP", 2, 95, 1, c.descANP,
                     "Descrição do produto conforme ANP");
        if (c.cProdANP == kProdutoGLP) {
            // A percentage of exactly 100 only fits the size limit with two places.
            auto percentual = [&](const char* id, const char* tag, Currency v, const char* desc) {
                // With four places 100 would be 100.0000, eight characters against a maximum of
                // seven, while 100.00 takes six. Anything below still fits: 99.9999 is exactly
                // seven. Other values, zero included, are passed as required fields.
                if (v == kCem)
                    g.GravaCampo(fcDecimal2, id, tag, 1, 7, 0, v, desc);
                else
                    g.GravaCampo(fcDecimal4, id, tag, 1, 7, 1, v, desc);
            };
            percentual("LA03a", "pGLP", c.pGLP,
                       "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", "pGNn", c.pGNn,
                       "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", "pGNi", c.pGNi,
                       "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            g.GravaCampo(fcDecimal2, "LA03d", "vPart", 1, 15, 0, c.vPart, "Valor de partida");
        }
    } else {
        // The natural gas mix percentage belongs to layouts before 4.0 and applies to any fuel
        // product there, not just to the GLP code.
        g.GravaCampo(fcDecimal4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN, "Percentual de Gás Natural");
    }
    if (!Apara(c.CODIF).empty())
        g.GravaCampo(fcDigitos, "L103", "CODIF", 0, 21, 1, c.CODIF,
                     "Código de autorização / registro do CODIF");
    // The quantity at ambient temperature is skipped only at exactly zero, so a negative value
    // would be passed on.
    if (c.qTemp != 0)
        g.GravaCampo(fcDecimal4, "L104", "qTemp", 1, 16, 1, c.qTemp,
                     "Quantidade de combustível faturada à temperatura ambiente.");

    // Kept as a lambda because both endings below need the CIDE group, but at different positions:
    // after UFCons in one and before ICMSComb in the other.
    auto cide = [&] {
        // One positive value out of the three opens the group, and then all three are written,
        // zeros included. With only vCIDE at 5.00, qBCProd and vAliqProd still appear.
        if (!(c.CIDE.qBCProd > 0 || c.CIDE.vAliqProd > 0 || c.CIDE.vCIDE > 0))
            return;
        g.GravaGrupo("CIDE", "L105");
        g.GravaCampo(fcDecimal4, "L106", "qBCProd", 1, 16, 1, c.CIDE.qBCProd, "BC da CIDE");
        g.GravaCampo(fcDecimal4, "L107", "vAliqProd", 1, 15, 1, c.CIDE.vAliqProd,
                     "Valor da alíquota (em reais)");
        g.GravaCampo(fcDecimal2, "L108", "vCIDE", 1, 15, 1, c.CIDE.vCIDE, "Valor da CIDE");
        g.GravaGrupo("/CIDE");
    };
    // True as soon as one of the eight old fuel ICMS amounts is positive. The state in
    // ICMSCons.UFcons is not part of the test.
    bool icmsAntigo = c.ICMSComb.vBCICMS > 0 || c.ICMSComb.vICMS > 0 || c.ICMSComb.vBCICMSST > 0 ||
                      c.ICMSComb.vICMSST > 0 || c.ICMSInter.vBCICMSSTDest > 0 ||
                      c.ICMSInter.vICMSSTDest > 0 || c.ICMSCons.vBCICMSSTCons > 0 ||
                      c.ICMSCons.vICMSSTCons > 0;
    // From layout 2.0 on this branch is taken whatever the old ICMS amounts hold. Below 2.0 they
    // decide: with vICMS at 18.00 the else branch runs, and with all eight at zero this one does.
    if (versao_ >= 2.0 || !icmsAntigo) {
        g.GravaCampo(fcTexto, "L120", "UFCons", 2, 2, 1, c.UFcons, "Sigla da UF de consumo");
        if (!ValidaSiglaUF(c.UFcons))
            g.GravaAlerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido");
        cide();
        const Tencerrante& e = c.encerrante;
        // A positive nozzle number marks the pump meter readings as present; otherwise the group
        // is left out. Pump number nBomba is the one optional field inside.
        if (e.nBico > 0) {
            g.GravaGrupo("encerrante", "LA11");
            g.GravaCampo(fcInteiro, "LA12", "nBico", 1, 3, 1, e.nBico,
                         "Número de identificação do bico");
            g.GravaCampo(fcInteiro, "LA13", "nBomba", 1, 3, 0, e.nBomba,
                         "Número de identificação da bomba");
            g.GravaCampo(fcInteiro, "LA14", "nTanque", 1, 3, 1, e.nTanque,
                         "Número de identificação do tanque");
            g.GravaCampo(fcDecimal3, "LA15", "vEncIni", 1, 15, 1, e.vEncIni,
                         "Valor do Encerrante no início do abastecimento");
            g.GravaCampo(fcDecimal3, "LA16", "vEncFin", 1, 15, 1, e.vEncFin,
                         "Valor do Encerrante no final do abastecimento");
            g.GravaGrupo("/encerrante");
        }
    } else {
        // CIDE has to precede the ICMS groups in this ending. ICMSComb then follows
        // unconditionally, so its four fields are written even when only an ICMSInter or ICMSCons
        // amount led here.
        cide();
        g.GravaGrupo("ICMSComb", "L109");
        g.GravaCampo(fcDecimal2, "L110", "vBCICMS", 1, 15, 1, c.ICMSComb.vBCICMS, "BC do ICMS");
        g.GravaCampo(fcDecimal2, "L111", "vICMS", 1, 15, 1, c.ICMSComb.vICMS, "Valor do ICMS");
        g.GravaCampo(fcDecimal2, "L112", "vBCICMSST", 1, 15, 1, c.ICMSComb.vBCICMSST,
                     "BC do ICMS ST retido");
        g.GravaCampo(fcDecimal2, "L113", "vICMSST", 1, 15, 1, c.ICMSComb.vICMSST,
                     "Valor do ICMS Substituição Tributaria");
        g.GravaGrupo("/ICMSComb");
        // Written only when the destination state has a positive base or amount; one of the two is
        // enough to bring out both.
        if (c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0) {
            g.GravaGrupo("ICMSInter", "L114");
            g.GravaCampo(fcDecimal2, "L115", "vBCICMSSTDest", 1, 15, 1, c.ICMSInter.vBCICMSSTDest,
                         "BC do ICMS ST da UF de destino");
            g.GravaCampo(fcDecimal2, "L116", "vICMSSTDest", 1, 15, 1, c.ICMSInter.vICMSSTDest,
                         "Valor do ICMS Substituição Tributaria da UF de Destino");
            g.GravaGrupo("/ICMSInter");
        }
        // Here a filled state is enough to open the group, even with both amounts at zero. That
        // matters only once this branch was reached through another ICMS amount, because the state
        // alone does not select it.
        if (c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0 ||
            !Apara(c.ICMSCons.UFcons).empty()) {
            g.GravaGrupo("ICMSCons", "L117");
            g.GravaCampo(fcDecimal2, "L118", "vBCICMSSTCons", 1, 15, 1, c.ICMSCons.vBCICMSSTCons,
                         "Valor do ICMS ST da UF de consumo");
            g.GravaCampo(fcDecimal2, "L119", "vICMSSTCons", 1, 15, 1, c.ICMSCons.vICMSSTCons,
                         "Valor do ICMS Substituição Tributaria da UF de Consumo");
            // Takes the state from ICMSCons, not from c.UFcons, which the other ending uses for
            // the same tag. In this branch c.UFcons is not written at all.
            g.GravaCampo(fcTexto, "L120", "UFCons", 2, 2, 1, c.ICMSCons.UFcons,
                         "Sigla da UF de consumo");
            if (!ValidaSiglaUF(c.ICMSCons.UFcons))
                g.GravaAlerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido");
            g.GravaGrupo("/ICMSCons");
        }
    }
    g.GravaGrupo("/comb");
}

}  // namespace zx::fiscal
