/*
 * Writes an NF-e or NFC-e object as XML, in the element order and with the fields its layout
 * version calls for. MontaXML drives the work: it settles the version, rebuilds the access key,
 * then calls one writer per section, all adding to the shared Gerador. Version tests in those
 * writers use versao_ and LayoutDesde310, which MontaXML sets before calling them. Problems in the
 * data are recorded as alerts and do not stop the writing. The object is changed along the way,
 * since the Id, check digit, numeric code and signature reference are stored back in it.
 */
#include "fiscal/nfe/nfe_writer.h"

#include <cmath>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_layout_txt.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {

namespace {

constexpr std::string_view kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// A version that is zero or negative is written as "2.00"; 4.0 becomes "4.00".
std::string FormataVersao(double versao) {
    return FormataDouble(versao > 0 ? versao : 2.0, 2);
}

// A CDATA section cannot hold "]]>": split it across two sections.
std::string EmCDATA(std::string_view texto) {
    std::string s = "<![CDATA[";
    size_t inicio = 0, p;
    while ((p = texto.find("]]>", inicio)) != std::string_view::npos) {
        // The cut falls between "]]" and ">", so neither section holds the full mark. "a]]>b"
        // becomes "<![CDATA[a]]]]><![CDATA[>b]]>", which a parser reads back as "a]]>b". The
        // search resumes at the ">", so it always moves forward.
        s.append(texto.substr(inicio, p + 2 - inicio));
        s += "]]><![CDATA[";
        inicio = p + 2;
    }
    s.append(texto.substr(inicio));
    s += "]]>";
    return s;
}

}  // namespace

std::string TInfNFe::TextoVersao() const {
    return "versao=\"" + FormataVersao(versao) + "\"";
}

// Keeps a pointer to the caller's document, which must outlive the writer and is modified by
// MontaXML.
TNFeW::TNFeW(TNFe& nfe) : NFe(&nfe) {
    Gerador.TagsForaDoCaminho = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
}

void TNFeW::Valor2(std::string_view id, std::string_view tag, const Valor& v, int ocorrencias,
                   std::string_view descricao) {
    Gerador.GravaCampo(fcDecimal2, id, tag, 1, 15, ocorrencias, v, descricao);
}

// Rates have four decimals and a maximum size of 7 from layout 3.10 on, and two decimals and a
// size of 5 before it. The choice depends on LayoutDesde310, so it is right only once MontaXML has
// read the version.
void TNFeW::Aliquota(std::string_view id, std::string_view tag, const Valor& v, int ocorrencias,
                     std::string_view descricao) {
    if (LayoutDesde310)
        Gerador.GravaCampo(fcDecimal4, id, tag, 1, 7, ocorrencias, v, descricao);
    else
        Gerador.GravaCampo(fcDecimal2, id, tag, 1, 5, ocorrencias, v, descricao);
}

// For rates that keep two decimals in every layout, unlike Aliquota.
void TNFeW::Aliquota2(std::string_view id, std::string_view tag, const Valor& v, int ocorrencias,
                      std::string_view descricao) {
    Gerador.GravaCampo(fcDecimal2, id, tag, 1, 5, ocorrencias, v, descricao);
}

// Raises an alert but cuts nothing: the surplus entries are still in the XML. Reaching the maximum
// exactly is accepted, so 500 of 500 passes and 501 does not.
void TNFeW::LimiteOcorrencias(size_t quantidade, size_t maximo, std::string_view id,
                              std::string_view tag, std::string_view descricao) {
    if (quantidade > maximo)
        Gerador.GravaAlerta(id, tag, descricao,
                            "Número de ocorrências maior que o máximo permitido - Máximo " +
                                std::to_string(maximo));
}

// The offset depends on the issuer's state, taken from ide.cUF, and on the offset text that came
// with the date, so a document that was read and is written again can keep its own.
std::string TNFeW::DataHoraComFuso(double momento, const std::string& fusoLido) const {
    return DataHoraXMLDaUF(TDateTime(momento), ConverteCodigoEmUF(NFe->ide.cUF), fusoLido);
}

// Returns true when no alert was raised. On false the XML is still complete in
// Gerador.ArquivoFormatoXML, so the caller decides whether to use it.
bool TNFeW::MontaXML() {
    TNFe& n = *NFe;
    // Alerts and path are cleared so that a second call on the same writer does not report the
    // problems of the first.
    Gerador.ListaDeAlertas.clear();
    Gerador.CaminhoDeTags.clear();
    Gerador.Opcoes.NivelIdentacao = 0;
    versao_ = n.infNFe.ObtemVersao();
    LayoutDesde310 = versao_ >= 3.1;
    VersaoLayout = FormataVersao(n.infNFe.versao);
    const std::string atribVersao = "versao=\"" + VersaoLayout + "\"";

    // When the avulsa group has a CNPJ, that CNPJ goes into the key in place of the issuer's.
    std::string emissor = n.avulsa.CNPJ.empty() ? n.emit.CNPJouCPF : n.avulsa.CNPJ;
    // Turns the one-character code into its number, '1' into 1. The emptiness test comes first
    // because an empty text has no character to read, and 0 is used instead.
    int tpEmis = TipoEmissaoParaTexto(n.ide.tpEmis).empty()
                     ? 0
                     : TipoEmissaoParaTexto(n.ide.tpEmis)[0] - '0';
    // The key is rebuilt from the fields on every write, replacing any Id already there. Changing
    // the state, issuer, model, series, number, emission type, numeric code or date therefore
    // changes the key, and a signature made for the old Id no longer fits.
    ChaveAcesso = MontaChaveAcesso(n.ide.cUF, emissor, n.ide.mod, n.ide.serie, n.ide.nNF, tpEmis,
                                   n.ide.cNF, n.ide.dhEmi);
    n.infNFe.Id = "NFe" + ChaveAcesso;
    // Read back from the finished key so that cDV and cNF, which GravaIde writes below, agree with
    // the Id.
    n.ide.cDV = DigitoDaChave(n.infNFe.Id);
    n.ide.cNF = CodigoNumericoDaChave(n.infNFe.Id);

    Gerador.LayoutArquivoTXT.clear();
    if (Opcoes.GerarTXTSimultaneamente) {
        std::string modelo = CarregaLayoutTXT(VersaoLayout);
        size_t i = 0, f;
        // Only lines ended by CR LF are taken; text after the last one is not added.
        while ((f = modelo.find("\r\n", i)) != std::string::npos) {
            Gerador.LayoutArquivoTXT.push_back(modelo.substr(i, f - i));
            i = f + 2;
        }
    }
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    if (Gerador.ArquivoFormatoXML.capacity() < 8192)
        Gerador.ArquivoFormatoXML.reserve(8192);

    const std::string xmlns = "xmlns=\"" + std::string(kNamespaceNFe) + "\"";
    // An authorised document is wrapped in nfeProc with its protocol. The same flag closes the
    // wrapper at the end, so opening and closing stay paired.
    bool comProtocolo = !n.procNFe.nProt.empty();
    if (comProtocolo)
        Gerador.GravaGrupo("nfeProc " + atribVersao + " " + xmlns, "");
    Gerador.GravaGrupo("NFe " + xmlns, "");
    Gerador.GravaGrupo("infNFe " + atribVersao + " Id=\"" + EscapaXML(n.infNFe.Id) + "\"", "A01");

    GravaIde();
    GravaEmit();
    if (!Apara(n.avulsa.CNPJ).empty())
        GravaAvulsa();
    // A model 65 document may leave the recipient out when there is no identification and the
    // address is not abroad; for other models the group is always written.
    if (!n.dest.CNPJouCPF.empty() || !n.dest.idEstrangeiro.empty() ||
        n.dest.enderDest.UF == kUFExterior || n.ide.mod != 65)
        GravaDest();
    if (!Apara(n.retirada.xLgr).empty())
        GravaLocal(true);
    if (!Apara(n.entrega.xLgr).empty())
        GravaLocal(false);
    GravaAutXML();
    GravaDet();
    GravaTotal();
    GravaTransp();
    GravaCobr();
    // Model 55 gets the payment group only from 4.00 on, other models already from 3.00: at 3.10 a
    // model 65 document has it and a model 55 does not.
    if ((versao_ >= 3.0 && n.ide.mod != 55) || versao_ >= 4.0)
        GravaPag();
    if (versao_ >= 4.0)
        GravaInfIntermed();
    GravaInfAdic();
    GravaExporta();
    GravaCompra();
    GravaCana();
    if (versao_ >= 4.0)
        GravaInfRespTec();
    Gerador.GravaGrupo("/infNFe");

    // Goes after infNFe is closed, so the QR code lies outside the element the signature refers
    // to.
    if (!n.infNFeSupl.qrCode.empty())
        GravaInfNFeSupl();

    const TSignature& s = n.signature;
    // A partly filled signature is neither full nor empty: with just DigestValue set, both
    // taSomenteSeAssinada and taSomenteParaNaoAssinada leave it out, and only taSempre writes it.
    bool cheia = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
    bool vazia = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
    bool gravaAssinatura = false;
    switch (Opcoes.GerarTagAssinatura) {
        case taNunca:
            gravaAssinatura = false;
            break;
        case taSempre:
            gravaAssinatura = true;
            break;
        case taSomenteSeAssinada:
            gravaAssinatura = cheia;
            break;
        case taSomenteParaNaoAssinada:
            gravaAssinatura = vazia;
            break;
    }
    if (gravaAssinatura) {
        // The reference must equal the infNFe Id with "#" in front, or the signature would point
        // at nothing. It is derived from the key just rebuilt.
        n.signature.URI = "#NFe" + SoDigitos(n.infNFe.Id);
        n.signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        n.signature.MontaXML();
        Gerador.GravaTexto(n.signature.Gerador.ArquivoFormatoXML);
    }
    Gerador.GravaGrupo("/NFe");
    if (comProtocolo) {
        Gerador.GravaTexto(ProtocoloNFe());
        Gerador.GravaGrupo("/nfeProc");
    }
    Gerador.ConcluiLayoutTXT(n.infNFe.Id);
    return Gerador.ListaDeAlertas.empty();
}

// Rebuilds the authority's protocol from the stored fields as plain text, without Gerador, so no
// sizes are checked and no alerts are raised here.
std::string TNFeW::ProtocoloNFe() const {
    const TProcNFe& p = NFe->procNFe;
    // The authority's texts are escaped: an ampersand in xMotivo must not break the document.
    std::string s = "<protNFe versao=\"" + VersaoLayout + "\"><infProt";
    if (!p.Id.empty())
        s += " Id=\"" + EscapaXML(p.Id) + "\"";
    s += ">";
    s += "<tpAmb>" + std::string(TipoAmbienteParaTexto(p.tpAmb)) + "</tpAmb>";
    s += "<verAplic>" + EscapaXML(p.verAplic) + "</verAplic>";
    s += "<chNFe>" + EscapaXML(p.chNFe) + "</chNFe>";
    s += "<dhRecbto>" +
         (LayoutDesde310 ? DataHoraXMLDaUF(p.dhRecbto, ConverteCodigoEmUF(NFe->ide.cUF),
                                           p.dhRecbtoFuso)
                         : FormataDataHoraXML(p.dhRecbto));
    s += "</dhRecbto>";
    s += "<nProt>" + EscapaXML(p.nProt) + "</nProt>";
    s += "<digVal>" + EscapaXML(p.digVal) + "</digVal>";
    s += "<cStat>" + std::to_string(p.cStat) + "</cStat>";
    s += "<xMotivo>" + EscapaXML(p.xMotivo) + "</xMotivo>";
    // Either field brings out both, so a message without a code is written with cMsg 0.
    if (p.cMsg > 0 || !p.xMsg.empty()) {
        s += "<cMsg>" + std::to_string(p.cMsg) + "</cMsg>";
        s += "<xMsg>" + EscapaXML(p.xMsg) + "</xMsg>";
    }
    s += "</infProt></protNFe>";
    return s;
}

void TNFeW::GravaInfNFeSupl() {
    const TinfNFeSupl& s = NFe->infNFeSupl;
    Gerador.GravaGrupo("infNFeSupl");
    // The QR code is an address that can contain "&", hence the CDATA. Both fields here are made
    // fit for XML before the call, and both pass false as the last argument, unlike the raw texts
    // in GravaIde.
    Gerador.GravaCampo(fcTexto, "ZX02", "qrCode", 100, 600, 1, EmCDATA(s.qrCode),
                       "Texto com o QR-Code impresso no DANFE NFC-e.", false);
    if (versao_ >= 4.0)
        Gerador.GravaCampo(fcTexto, "ZX03", "urlChave", 21, 85, 1, EscapaXML(s.urlChave),
                           "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e",
                           false);
    Gerador.GravaGrupo("/infNFeSupl");
}

// Field order follows the layout, which fixes the sequence of elements. The main shift is in the
// referenced documents: before version 3.00 they come ahead of tpImp, from 3.00 on they close the
// group.
void TNFeW::GravaIde() {
    TIde& ide = NFe->ide;
    TGerador& g = Gerador;
    g.GravaGrupo("ide", "B01");
    g.GravaCampo(fcInteiro, "B02", "cUF", 2, 2, 1, ide.cUF, "Código do UF (Unidade da Federação)");
    // The field is written even when the code is invalid; the alert only makes MontaXML return
    // false.
    if (!ValidaCodigoUF(ide.cUF))
        g.GravaAlerta("B02", "cUF", "Código do UF (Unidade da Federação)", "Conteúdo inválido");
    g.GravaCampo(fcTexto, "B03", "cNF", 8, 8, 1,
                 NumeroComZeros(ide.cNF, 8),  // read from the key just built
                 "Número da Nota Fiscal Eletrônica");
    g.GravaCampo(fcTexto, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (versao_ < 4.0)
        g.GravaCampo(fcTexto, "B05", "indPag", 1, 1, 1, IndicadorPagamentoParaTexto(ide.indPag),
                     "Indicador da forma de pagamento");
    g.GravaCampo(fcInteiro, "B06", "mod", 2, 2, 1, ide.mod, "Modelo");
    g.GravaCampo(fcInteiro, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
    g.GravaCampo(fcInteiro, "B08", "nNF", 1, 9, 1, ide.nNF, "Número do Documento Fiscal");
    // From 3.00 on, date and time share one field with the offset, 25 characters as in
    // "2024-03-05T14:07:09-03:00". Older layouts have separate date and time fields without an
    // offset.
    if (versao_ >= 3.0) {
        g.GravaCampo(fcTexto, "B09", "dhEmi", 25, 25, 1, DataHoraComFuso(ide.dhEmi.valor, ide.dhEmiFuso),
                     "Data de emissão");
        // The departure time is written for model 55 only, and a zero date means it was not given.
        if (ide.mod == 55 && ide.dhSaiEnt.valor != 0)
            g.GravaCampo(fcTexto, "B10", "dhSaiEnt", 25, 25, 0, DataHoraComFuso(ide.dhSaiEnt.valor, ide.dhSaiEntFuso),
                         "Data de saída ou entrada da mercadoria/produto");
    } else {
        g.GravaCampo(fcData, "B09", "dEmi", 10, 10, 1, ide.dhEmi, "Data de emissão");
        g.GravaCampo(fcData, "B10", "dSaiEnt", 10, 10, 0, ide.dhSaiEnt,
                     "Data de saída ou entrada da mercadoria/produto");
        if (ide.dhSaiEnt.valor > 0)
            g.GravaCampo(fcHora, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt,
                         "Hora de saída ou entrada da mercadoria/produto");
    }
    g.GravaCampo(fcTexto, "B11", "tpNF", 1, 1, 1, TipoOperacaoNFParaTexto(ide.tpNF),
                 "Tipo do Documento Fiscal");
    if (versao_ >= 3.0)
        g.GravaCampo(fcTexto, "B11a", "idDest", 1, 1, 1, LocalDestinoParaTexto(ide.idDest),
                     "Destino da Operação");
    g.GravaCampo(fcInteiro, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
    if (!ValidaCodigoMunicipio(ide.cMunFG))
        g.GravaAlerta("B12", "cMunFG", "Código do Município FG", "Conteúdo inválido");
    if (versao_ < 3.0)
        GravaNFref();
    // GravaNFref opens groups with ids of their own, so the level is set back to that of ide for
    // the fields that follow.
    g.IDNivel = "B01";
    g.GravaCampo(fcTexto, "B21", "tpImp", 1, 1, 1, TipoImpressaoParaTexto(ide.tpImp),
                 "Formato de Impressão do Documento Auxiliar");
    g.GravaCampo(fcTexto, "B22", "tpEmis", 1, 1, 1, TipoEmissaoParaTexto(ide.tpEmis),
                 "Forma de Emissão do DF-e");
    g.GravaCampo(fcInteiro, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    g.GravaCampo(fcTexto, "B24", "tpAmb", 1, 1, 1, TipoAmbienteParaTexto(ide.tpAmb),
                 "Identificação do Ambiente");
    g.GravaCampo(fcTexto, "B25", "finNFe", 1, 1, 1, TextoDaFinalidadeEmissao(ide.finNFe),
                 "Finalidade de emissão da NFe");
    if (versao_ >= 3.0) {
        g.GravaCampo(fcTexto, "B25a", "indFinal", 1, 1, 1,
                     OperacaoConsumidorParaTexto(ide.indFinal),
                     "Indicador de Operação com Consumidor Final");
        g.GravaCampo(fcTexto, "B25b", "indPres", 1, 1, 1, IndicadorPresencaParaTexto(ide.indPres),
                     "Indicador de Presença do Consumidor Final");
    }
    // From 4.00 on, and left out altogether when the indicator is iiSemOperacao.
    if (versao_ >= 4.0 && ide.indIntermed != iiSemOperacao)
        g.GravaCampo(fcTexto, "B25c", "indIntermed", 1, 1, 1,
                     TextoDoIndicadorIntermediador(ide.indIntermed),
                     "Indicador de intermediador/marketplace");
    g.GravaCampo(fcTexto, "B26", "procEmi", 1, 1, 1, ProcessoEmissaoParaTexto(ide.procEmi),
                 "Processo de emissão do DF-e");
    g.GravaCampo(fcTexto, "B27", "verProc", 1, 20, 1, ide.verProc,
                 "Versão do Processo de emissão do DF-e");
    // Either the time or the reason is enough to write both fields, as the two belong together in
    // contingency. The time has 25 characters with the offset, or 19 without it before 3.00.
    if (ide.dhCont.valor > 0 || !ide.xJust.empty()) {
        if (versao_ >= 3.0)
            g.GravaCampo(fcTexto, "B28", "dhCont", 25, 25, 1, DataHoraComFuso(ide.dhCont.valor, ide.dhContFuso),
                         "Data e Hora de entrada em contingencia");
        else
            g.GravaCampo(fcTexto, "B28", "dhCont", 19, 19, 1, FormataDataHoraXML(ide.dhCont),
                         "Data e Hora de entrada em contingencia");
        g.GravaCampo(fcTexto, "B29", "xJust", 1, 256, 1, ide.xJust,
                     "Justificativa de entrada em contingencia");
    }
    if (versao_ >= 3.0)
        GravaNFref();
    g.GravaGrupo("/ide");
}

// Writes one NFref per entry. The kind of document is not stored as such: a kind counts as present
// when its key or number is filled, and each is tested on its own.
void TNFeW::GravaNFref() {
    TGerador& g = Gerador;
    const auto& lista = NFe->ide.NFref;
    for (const TNFrefCollectionItem& r : lista) {
        g.GravaGrupo("NFref", "B12a");
        if (!r.refNFe.empty()) {
            // The punctuation and any "NFe" prefix are dropped for the XML, while the check that
            // follows gets the reference as stored.
            g.GravaCampo(fcDigitos, "B13", "refNFe", 44, 44, 1, SoDigitos(r.refNFe),
                         "Chave de acesso das NF-e referenciadas");
            if (!ValidaChaveAcesso(r.refNFe))
                g.GravaAlerta("B13", "refNFe", "Chave de acesso das NF-e referenciadas",
                              "Conteúdo inválido");
        }
        if (r.refNF.nNF > 0) {
            g.GravaGrupo("refNF", "B14");
            g.GravaCampo(fcInteiro, "B15", "cUF", 2, 2, 1, r.refNF.cUF,
                         "Código do UF (Unidade da Federação)");
            if (!ValidaCodigoUF(r.refNF.cUF))
                g.GravaAlerta("B15", "cUF", "Código do UF (Unidade da Federação)",
                              "Conteúdo inválido");
            g.GravaCampo(fcDigitos, "B16", "AAMM", 4, 4, 1, r.refNF.AAMM, "Ano e Mês");
            if (!ValidaAnoMes(r.refNF.AAMM))
                g.GravaAlerta("B16", "AAMM", "Ano e Mês", "Periodo inválido");
            g.GravaCampoCNPJCPF("B17", "B17", r.refNF.CNPJ, true, true);
            g.GravaCampo(fcInteiro, "B18", "mod", 2, 2, 1, r.refNF.mod, "Modelo");
            // Which models may be referenced depends on the layout version, so versao_ is part of
            // the check.
            if (!ValidaModeloNFReferenciada(r.refNF.mod, versao_))
                g.GravaAlerta("B18", "mod", "Modelo", "Modelo de documento inválido");
            g.GravaCampo(fcInteiro, "B19", "serie", 1, 3, 1, r.refNF.serie,
                         "Série do Documento Fiscal");
            g.GravaCampo(fcInteiro, "B20", "nNF", 1, 9, 1, r.refNF.nNF,
                         "Número do Documento Fiscal");
            g.GravaGrupo("/refNF");
        }
        if (r.refNFP.nNF > 0) {
            g.GravaGrupo("refNFP", "B20a");
            g.GravaCampo(fcInteiro, "B20b", "cUF", 2, 2, 1, r.refNFP.cUF,
                         "Código do UF (Unidade da Federação)");
            if (!ValidaCodigoUF(r.refNFP.cUF))
                g.GravaAlerta("B20b", "cUF", "Código do UF (Unidade da Federação)",
                              "Conteúdo inválido");
            g.GravaCampo(fcDigitos, "B20c", "AAMM", 4, 4, 1, r.refNFP.AAMM, "Ano e Mês");
            if (!ValidaAnoMes(r.refNFP.AAMM))
                g.GravaAlerta("B20c", "AAMM", "Ano e Mês", "Periodo inválido");
            // A rural producer may be identified by CNPJ or CPF, so there are two field ids here;
            // refNF takes a CNPJ and repeats the same id.
            g.GravaCampoCNPJCPF("B20d", "B20e", r.refNFP.CNPJouCPF, true, true);
            g.GravaCampo(fcTexto, "B20f", "IE", 1, 14, 1, r.refNFP.IE, "Inscrição Estadual");
            g.GravaCampo(fcInteiro, "B20f", "mod", 2, 2, 1, r.refNFP.mod, "Modelo");
            g.GravaCampo(fcInteiro, "B20g", "serie", 1, 3, 1, r.refNFP.serie,
                         "Série do Documento Fiscal");
            g.GravaCampo(fcInteiro, "B20h", "nNF", 1, 9, 1, r.refNFP.nNF,
                         "Número do Documento Fiscal");
            g.GravaGrupo("/refNFP");
        }
        if (!r.refCTe.empty()) {
            g.GravaCampo(fcDigitos, "B20i", "refCTe", 44, 44, 1, SoDigitos(r.refCTe),
                         "Chave de acesso do CT-e referenciado");
            if (!ValidaChaveAcesso(r.refCTe))
                g.GravaAlerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado",
                              "Conteúdo inválido");
        }
        // nCOO is a text, so presence is tested by emptiness and not by a number above zero as in
        // refNF and refNFP.
        if (!r.refECF.nCOO.empty()) {
            g.GravaGrupo("refECF", "B20j");
            g.GravaCampo(fcTexto, "B20k", "mod", 2, 2, 1,
                         ModeloECFReferenciadoParaTexto(r.refECF.mod), "Modelo");
            g.GravaCampo(fcInteiro, "B20l", "nECF", 3, 3, 1, r.refECF.nECF,
                         "Número de ordem seqüencial do ECF");
            g.GravaCampo(fcInteiro, "B20m", "nCOO", 6, 6, 1, r.refECF.nCOO,
                         "Número do Contador de Ordem de Operação - COO");
            g.GravaGrupo("/refECF");
        }
        g.GravaGrupo("/NFref");
    }
    // Checked once after the loop, so an excess gives a single alert and not one per entry.
    LimiteOcorrencias(lista.Count(), 500, "B12a", "NFref", "Quantidade de Documento Fiscal");
}

}  // namespace zx::fiscal
