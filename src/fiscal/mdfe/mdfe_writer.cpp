/*
 * Turns a filled TMDFe into the XML of the electronic cargo manifest, and joins a finished
 * manifest with its protocol into an mdfeProc document. TMDFeW::MontaXML drives the first job: it
 * fixes the layout version and the access key, then calls the Gera methods in element order, each
 * appending to the one shared Gerador. Bad values do not stop the writing; they become alerts in
 * Gerador.ListaDeAlertas, and an empty list is what makes the answer true. TProcMDFe::GeraXML does
 * the second job by splicing texts, so that the manifest's own characters are kept.
 * ProtocoloDosCampos serves both jobs when the protocol has to be built from fields.
 */
#include "fiscal/mdfe/mdfe_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::mdfe {

namespace {

constexpr int kBrasil = 1058;
// The description shared by the value checks of the writer. The value itself has normally been
// written already; the alert carrying this text is what turns the answer of MontaXML to false.
constexpr std::string_view kInvalido = "Conteúdo inválido";
constexpr const char* kRNTRC = "Registro Nacional de Transportadores Rodoviários de Carga";
constexpr const char* kCodUF = "Código do UF (Unidade da Federação)";

// "3.00": two decimals, a full stop whatever the locale.
std::string FormataVersao(double versao) {
    // snprintf stays within the buffer and cuts a longer text, so an absurd version number cannot
    // overrun it. A version of 3 gives the five characters of "3.00" and the closing zero.
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", versao);
    return b;
}

// Start and end of a trip may lie abroad, so "EX" passes here beside the state abbreviations.
// Addresses and vehicle owners are checked with ValidaSiglaUF alone, where this extra case is not
// added.
bool SiglaOuExterior(std::string_view uf) {
    return uf == "EX" || ValidaSiglaUF(uf);
}

// Wraps a text in CDATA so that characters such as "&" can stay as they are. Text without "]]>"
// skips the loop and is copied whole; an empty text gives an empty section.
std::string Cdata(const std::string& texto) {
    // A CDATA section cannot hold "]]>": split it across two sections.
    std::string cdata = "<![CDATA[";
    size_t inicio = 0, p;
    while ((p = texto.find("]]>", inicio)) != std::string::npos) {
        // Copies up to and including the two brackets but not the ">", then closes this section
        // and opens the next. For "a]]>b" the match is at 1, so three characters "a]]" are copied,
        // and the result is <![CDATA[a]]]]><![CDATA[>b]]>.
        cdata.append(texto, inicio, p + 2 - inicio);
        cdata += "]]><![CDATA[";
        // The search resumes at the ">" that was held back. It therefore becomes the first
        // character of the new section, and the same match cannot be found twice.
        inicio = p + 2;
    }
    cdata.append(texto, inicio);
    cdata += "]]>";
    return cdata;
}

}  // namespace

// Gives the whole attribute, not just the number. A version of zero or below counts as unset and
// is written as versao="1.00"; the protocol call in MontaXML repeats this fallback and must be
// changed together with it.
std::string TinfMDFe::ObtemVersaoTexto() const {
    return "versao=\"" + FormataVersao(versao > 0 ? versao : 1.0) + "\"";
}

// The writer keeps the address of the manifest and makes no copy, so the manifest must outlive the
// writer. It is also modified: MontaXML stores the generated Id, check digit, numeric code and
// signature text in it.
TMDFeW::TMDFeW(TMDFe& mdfe) : MDFe(&mdfe) {
    Gerador.TagsForaDoCaminho = "|?xml version|MDFe xmlns|infMDFe versao|";
}

// Reports a list that is too long without shortening it: callers write the items first and count
// afterwards. The comparison is strict, so 50 loading municipalities pass and 51 raise one alert,
// with all 51 in the XML.
void TMDFeW::Limite(size_t quantidade, size_t maximo, std::string_view id, std::string_view tag,
                    std::string_view descricao) {
    if (quantidade > maximo)
        Gerador.GravaAlerta(id, tag, descricao,
                            "Número de ocorrências maior que o máximo permitido - Máximo " +
                                std::to_string(maximo));
}

// Depends on V3_, which MontaXML sets, so it must not be used before the version has been worked
// out. In layout 3.00 the state comes from ide.cUF for any date of the manifest, including the
// train's.
std::string TMDFeW::DataHora(TDateTime momento, const std::string& fusoLido) const {
    // A document read keeps its own offset; a new one takes its state's, never the machine's.
    if (V3_)
        return DataHoraXMLDaUF(momento, ConverteCodigoEmUF(MDFe->ide.cUF), fusoLido);
    // Other layouts write the time without an offset, and fusoLido has no effect. This is why
    // callers declare 19 characters here, as in 2024-01-31T10:00:00, and 25 when "-03:00" follows.
    return FormataDataHoraXML(momento);
}

// Answers true when no alert was raised. On false the generator still holds the complete text with
// the doubtful values in it, so a caller has to look at the answer and not at whether there is
// XML.
bool TMDFeW::MontaXML() {
    TMDFe& m = *MDFe;
    // The same writer can be run again, so everything left from the last run goes first. Old
    // alerts would make a good manifest answer false, and old text would end up in front of the
    // new one.
    Gerador.ListaDeAlertas.clear();
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.CaminhoDeTags.clear();
    Gerador.Opcoes.NivelIdentacao = 0;

    bool ok = false;
    // These three fields steer what the Gera methods write and must be set before the first of
    // them runs. V3_ asks for exactly layout 3.00, while Acima3_ compares the raw number and also
    // holds for anything higher, so the two are not interchangeable.
    VersaoDF = DoubleParaVersaoMDFe(ok, m.infMDFe.versao);
    V3_ = VersaoDF == ve300;
    Acima3_ = m.infMDFe.versao >= 3;

    // A model that is no number would make a key of nonsense: say so and write on.
    std::string mod(Apara(m.ide.mod));
    // Stays 0 unless the text is one or two digits. The test comes before std::stoi because stoi
    // throws on a text with no number in it; "58" gives 58, while "5A" or an empty model gives 0
    // and an alert.
    int modelo = 0;
    if (mod.empty() || !ContemSoDigitos(mod) || mod.size() > 2)
        Gerador.GravaAlerta("#008", "mod", "Modelo", kInvalido);
    else
        modelo = std::stoi(mod);

    // Turns the one-character code into the digit the key needs: '1' minus '0' is 1. An emission
    // type without a code gives an empty view, whose first character must not be read, so 0 is
    // used.
    std::string_view codEmis = TipoEmissaoParaTexto(m.ide.tpEmis);
    int tpEmis = codEmis.empty() ? 0 : codEmis[0] - '0';
    // The key is built from the manifest's fields on each run, so an Id set beforehand is
    // overwritten. It is kept in a member because GeraInfRespTec hashes it later.
    ChaveGerada = MontaChaveAcesso(m.ide.cUF, m.emit.CNPJCPF, modelo, m.ide.serie, m.ide.nMDF,
                                   tpEmis, m.ide.cMDF, m.ide.dhEmi);
    m.infMDFe.Id = "MDFe" + ChaveGerada;
    // The check digit and the numeric code are read back from the finished key instead of being
    // trusted from the input. GeraIde writes both, so this has to happen before it, or ide and the
    // Id attribute could disagree.
    m.ide.cDV = DigitoDaChave(ChaveGerada);
    m.ide.cMDF = CodigoNumericoDaChave(ChaveGerada);

    const std::string versao = m.infMDFe.ObtemVersaoTexto();
    const std::string xmlns = "xmlns=\"" + std::string(kNamespaceMDFe) + "\"";
    // Worked out once and used for both the opening and the closing of mdfeProc, so that the two
    // tags stay paired. A protocol number made of blanks counts as none.
    const bool comProtocolo = !Apara(m.procMDFe.nProt).empty();
    if (comProtocolo)
        Gerador.GravaGrupo("mdfeProc " + versao + " " + xmlns, "");
    Gerador.GravaGrupo("MDFe " + xmlns, "");
    Gerador.GravaGrupo("infMDFe " + versao + " Id=\"" + EscapaXML(m.infMDFe.Id) + "\"", "#001");
    // From here the order of the calls is the order of the elements in the file, because each one
    // appends to the same text. Moving a call moves its group, and a group out of sequence does
    // not fit the manifest's schema.
    GeraIde();
    GeraEmit();
    GeraInfModal();
    GeraInfDoc();
    // Insurance and predominant product belong to layout 3.00 and sit between the documents and
    // the totals. In other layouts their data is passed over without an alert.
    if (V3_) {
        GeraSeg();
        GeraProdPred();
    }
    GeraTot();
    GeraLacres(m.lacres, "lacres", "#076", "#077", 990);
    GeraAutXML();
    GeraInfAdic();
    if (V3_) {
        GeraInfRespTec();
        GeraInfSolicNFF();
        GeraInfPAA();
    }
    Gerador.GravaGrupo("/infMDFe");
    // Written after infMDFe has been closed and so outside the element that the signature refers
    // to by Id. Filling in the QR code text does not change the signed content.
    if (!m.infMDFeSupl.qrCodMDFe.empty())
        GeraInfMDFeSupl();

    const TSignature& s = m.signature;
    // A signature counts as full with all three values present and as blank with all three
    // missing. One with, say, only the digest is neither, so of the three settings tested below it
    // is written under taSempre alone.
    bool cheia = !Apara(s.DigestValue).empty() && !Apara(s.SignatureValue).empty() &&
                 !Apara(s.X509Certificate).empty();
    bool vazia = Apara(s.DigestValue).empty() && Apara(s.SignatureValue).empty() &&
                 Apara(s.X509Certificate).empty();
    bool assina = Opcoes.GerarTagAssinatura == taSempre ||
                  (Opcoes.GerarTagAssinatura == taSomenteSeAssinada && cheia) ||
                  (Opcoes.GerarTagAssinatura == taSomenteParaNaoAssinada && vazia);
    if (assina) {
        // The reference must name the Id of this run's infMDFe. SoDigitos drops the letters of
        // "MDFe" and the prefix is put back, so an Id of MDFe followed by the key becomes #MDFe
        // followed by the same digits.
        m.signature.URI = "#MDFe" + SoDigitos(m.infMDFe.Id);
        // The signature builds its text in a generator of its own. The indentation setting is
        // copied first, so that the inserted block is laid out like the rest of the file.
        m.signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        m.signature.MontaXML();
        Gerador.GravaTexto(m.signature.Gerador.ArquivoFormatoXML);
    }
    Gerador.GravaGrupo("/MDFe");
    // The protocol follows the closed MDFe as its sibling within mdfeProc. It is built from the
    // fields of procMDFe and inserted as finished text, with the version written in the same
    // two-decimal form as the root's attribute.
    if (comProtocolo) {
        Gerador.GravaTexto(
            m.procMDFe.ProtocoloDosCampos(FormataVersao(m.infMDFe.versao > 0 ? m.infMDFe.versao
                                                                              : 1.0),
                                          ConverteCodigoEmUF(m.ide.cUF)));
        Gerador.GravaGrupo("/mdfeProc");
    }
    return Gerador.ListaDeAlertas.empty();
}

// Reads cDV and cMDF as MontaXML left them, so it has to run after the key is made. In the
// GravaCampo calls the two numbers after the tag are the least and greatest length, and the next
// one is 1 for a required field and 0 for an optional one.
void TMDFeW::GeraIde() {
    const TIde& i = MDFe->ide;
    TGerador& g = Gerador;
    g.GravaGrupo("ide", "#004");
    g.GravaCampo(fcInteiro, "#005", "cUF", 2, 2, 1, i.cUF, kCodUF);
    // The code is checked after it has been written, a pattern repeated through this class: the
    // reader of the XML sees the wrong value and the alert names it.
    if (!ValidaCodigoUF(i.cUF))
        g.GravaAlerta("#005", "cUF", kCodUF, kInvalido);
    g.GravaCampo(fcTexto, "#006", "tpAmb", 1, 1, 1, TipoAmbienteParaTexto(i.tpAmb),
                 "Identificação do Ambiente");
    g.GravaCampo(fcTexto, "#007", "tpEmit", 1, 1, 1, TipoEmitenteMDFeParaTexto(i.tpEmit),
                 "Tipo do Emitente");
    // An unset transporter type is left out instead of being sent as some default, and layouts
    // other than 3.00 have no such field here.
    if (V3_ && i.tpTransp != ttNenhum)
        g.GravaCampo(fcTexto, "#007", "tpTransp", 1, 1, 0,
                     TipoTransportadorMDFeParaTexto(i.tpTransp), "Tipo de Transportador");
    std::string mod(Apara(i.mod));
    // Repeats the test of MontaXML so that std::stoi cannot throw here either. An unusable model
    // is written as 0; its alert was already raised when the key was made.
    g.GravaCampo(fcInteiro, "#008", "mod", 2, 2, 1,
                 ContemSoDigitos(mod) && !mod.empty() && mod.size() <= 2 ? std::stoi(mod) : 0,
                 "Modelo");
    g.GravaCampo(fcInteiro, "#009", "serie", 1, 3, 1, i.serie, "Série do Documento Fiscal");
    g.GravaCampo(fcInteiro, "#010", "nMDF", 1, 9, 1, i.nMDF, "Número do Manifesto");
    // Padded to eight places and passed as text, because the leading zeros are part of the code as
    // it stands in the key: 1234 becomes 00001234.
    g.GravaCampo(fcTexto, "#011", "cMDF", 8, 8, 1, NumeroComZeros(i.cMDF, 8),
                 "Código numérico que compõe a Chave de Acesso");
    g.GravaCampo(fcInteiro, "#012", "cDV", 1, 1, 1, i.cDV, "Digito Verificador");
    g.GravaCampo(fcTexto, "#013", "modal", 1, 1, 1, ModalMDFeParaTexto(i.modal), "Tipo de Modal");
    std::string dh = DataHora(i.dhEmi, i.dhEmiFuso);
    g.GravaCampo(fcTexto, "#014", "dhEmi", V3_ ? 25 : 19, V3_ ? 25 : 19, 1, dh, "Data de emissão");
    g.GravaCampo(fcTexto, "#015", "tpEmis", 1, 1, 1, TipoEmissaoParaTexto(i.tpEmis),
                 "Forma de Emissão do DF-e");
    g.GravaCampo(fcTexto, "#016", "procEmi", 1, 1, 1, ProcessoEmissaoParaTexto(i.procEmi),
                 "Processo de emissão do DF-e");
    g.GravaCampo(fcTexto, "#017", "verProc", 1, 20, 1, i.verProc,
                 "Versão do Processo de emissão do DF-e");
    g.GravaCampo(fcTexto, "#018", "UFIni", 2, 2, 1, i.UFIni, "Sigla da UF");
    // The alert comes on top of the two-character length given to GravaCampo: "XX" has the right
    // length and is still not a state.
    if (!SiglaOuExterior(i.UFIni))
        g.GravaAlerta("#018", "UFIni", "Sigla da UF", kInvalido);
    g.GravaCampo(fcTexto, "#019", "UFFim", 2, 2, 1, i.UFFim, "Sigla da UF");
    if (!SiglaOuExterior(i.UFFim))
        g.GravaAlerta("#019", "UFFim", "Sigla da UF", kInvalido);
    for (const auto& c : i.infMunCarrega) {
        g.GravaGrupo("infMunCarrega", "#020");
        g.GravaCampo(fcInteiro, "#021", "cMunCarrega", 7, 7, 1, c.cMunCarrega,
                     "Código do Município de Carregamento");
        g.GravaCampo(fcTexto, "#022", "xMunCarrega", 2, 60, 1, c.xMunCarrega,
                     "Nome do Município de Carregamento");
        g.GravaGrupo("/infMunCarrega");
    }
    Limite(i.infMunCarrega.Count(), 50, "#020", "infMunCarrega");
    for (const auto& p : i.infPercurso) {
        g.GravaGrupo("infPercurso", "#023");
        g.GravaCampo(fcTexto, "#024", "UFPer", 2, 2, 1, p.UFPer,
                     "Sigla da UF do percurso do veículo");
        g.GravaGrupo("/infPercurso");
    }
    Limite(i.infPercurso.Count(), 25, "#023", "infPercurso");
    // A date value of zero means the start of the trip was not given, and the field is then
    // skipped rather than written as the calendar's first day.
    if (i.dhIniViagem.valor > 0)
        g.GravaCampo(fcTexto, "#024a", "dhIniViagem", V3_ ? 25 : 19, V3_ ? 25 : 19, 0,
                     DataHora(i.dhIniViagem, i.dhIniViagemFuso), "Data e Hora previstas de Inicio da Viagem");
    // These indicators are present or absent: a yes is written as "1", while a no leaves the tag
    // out. They are governed by Acima3_, not V3_, so a version number above 3 gets them as well.
    if (Acima3_ && i.indCanalVerde == iuzSim)
        g.GravaCampo(fcTexto, "#027", "indCanalVerde", 1, 1, 0, "1", "Indicador de Canal Verde");
    if (Acima3_ && i.indCarregaPosterior == iuzSim)
        g.GravaCampo(fcTexto, "#028", "indCarregaPosterior", 1, 1, 0, "1",
                     "Indicador de Carregamento Posterior");
    g.GravaGrupo("/ide");
}

// Writes the issuer and its address. The manifest is read through const references, so corrections
// such as the municipality lookup below reach the XML and not the object.
void TMDFeW::GeraEmit() {
    const Temit& e = MDFe->emit;
    const TenderEmit& d = e.enderEmit;
    TGerador& g = Gerador;
    g.GravaGrupo("emit", "#025");
    g.GravaCampoCNPJCPF("#026", "#026a", e.CNPJCPF);
    g.GravaCampo(fcTexto, "#027", "IE", 2, 14, 1, SoDigitos(e.IE), "Inscrição Estadual");
    // The state goes along because each Brazilian state has its own rule for this registration
    // number. The check runs on the text as given, while the XML receives its digits, and it can
    // be switched off through the options.
    if (Opcoes.ValidarInscricoes && !ValidaInscricaoEstadual(e.IE, d.UF))
        g.GravaAlerta("#027", "IE", "Inscrição Estadual", kInvalido);
    g.GravaCampo(fcTexto, "#028", "xNome", 2, 60, 1, e.xNome, "Razão Social ou Nome");
    g.GravaCampo(fcTexto, "#029", "xFant", 1, 60, 0, e.xFant, "Nome de Fantasia");
    g.GravaGrupo("enderEmit", "#030");
    g.GravaCampo(fcTexto, "#031", "xLgr", 2, 60, 1, d.xLgr, "Logradouro");
    g.GravaCampo(fcTexto, "#032", "nro", 1, 60, 1, AjustaNumeroEndereco(Opcoes.AjustarTagNro, d.nro),
                 "Número");
    g.GravaCampo(fcTexto, "#033", "xCpl", 1, 60, 0, d.xCpl, "Complemento (Endereço)");
    g.GravaCampo(fcTexto, "#034", "xBairro", 2, 60, 1, d.xBairro, "Bairro");
    // Working copies for the lookup. With the option off they go out as they came in.
    int cMun = d.cMun;
    std::string xMun = d.xMun;
    if (Opcoes.NormatizarMunicipios) {
        // Fills whichever half is missing from the other: a code of 0 is looked up by name and
        // state, and an empty name by code. The name EXTERIOR and the code 9999999 are exempt,
        // since a place abroad has no entry to find. When both halves are given, neither is
        // touched.
        if (cMun == 0 && xMun != "EXTERIOR")
            cMun = CodigoMunicipioPorNome(xMun, d.UF, Opcoes.PathArquivoMunicipios);
        else if (xMun.empty() && cMun != 9999999)
            xMun = NomeMunicipioPorCodigo(d.UF, cMun, Opcoes.PathArquivoMunicipios);
    }
    g.GravaCampo(fcInteiro, "#035", "cMun", 7, 7, 1, cMun, "Código do Município");
    if (!ValidaCodigoMunicipio(d.cMun))
        g.GravaAlerta("#035", "cMun", "Código do Município", kInvalido);
    g.GravaCampo(fcTexto, "#036", "xMun", 1, 60, 1, xMun, "Nome do Município");
    g.GravaCampo(fcInteiro, "#037", "CEP", 8, 8, 0, d.CEP, "CEP");
    g.GravaCampo(fcTexto, "#038", "UF", 2, 2, 1, d.UF, "Sigla da UF");
    if (!ValidaSiglaUF(d.UF))
        g.GravaAlerta("#038", "UF", "Sigla da UF", kInvalido);
    g.GravaCampo(fcTexto, "#039", "fone", 7, 12, 0, SoDigitos(d.fone), "Telefone");
    g.GravaCampo(fcTexto, "#040", "email", 1, 60, 0, d.email, "Endereço de Email");
    g.GravaGrupo("/enderEmit");
    g.GravaGrupo("/emit");
}

// Writes the one block that matches ide.modal; data filled in for another mode of transport is
// ignored. The version attribute depends on both the layout and the mode, so it is looked up from
// the pair.
void TMDFeW::GeraInfModal() {
    const TIde& i = MDFe->ide;
    Gerador.GravaGrupo("infModal versaoModal=\"" +
                           std::string(VersaoModalMDFeParaTexto(VersaoDF, i.modal)) + "\"",
                       "#041");
    switch (i.modal) {
        case moRodoviario:
            GeraRodo();
            break;
        case moAereo:
            GeraAereo();
            break;
        case moAquaviario:
            GeraAquav();
            break;
        case moFerroviario:
            GeraFerrov();
            break;
    }
    Gerador.GravaGrupo("/infModal");
}

// Writes the owner of a vehicle, for the tractor and for trailers alike. The group has different
// field ids in each place, so they come in as parameters, and an alert then points to the right
// vehicle.
void TMDFeW::GeraProp(const Tprop& p, const char* idGrupo, const char* idCNPJ, const char* idCPF,
                      const char* idRNTRC, const char* idNome, const char* idIE, const char* idUF,
                      const char* idTpProp) {
    // With document, RNTRC and name all blank, the vehicle has no separate owner and no group is
    // written. One of them filled is enough to open the group, and the others are then required.
    if (Apara(p.CNPJCPF).empty() && Apara(p.RNTRC).empty() && Apara(p.xNome).empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("prop", idGrupo);
    g.GravaCampoCNPJCPF(idCNPJ, idCPF, p.CNPJCPF);
    g.GravaCampo(fcTexto, idRNTRC, "RNTRC", 8, 8, 1, SoDigitos(p.RNTRC), kRNTRC);
    g.GravaCampo(fcTexto, idNome, "xNome", 2, 60, 1, p.xNome, "Razão Social ou Nome");
    std::string ie(Apara(p.IE));
    // Three cases share this tag. A blank registration is passed as a required field with a
    // minimum length of 0; "ISENTO" must bypass SoDigitos, which would erase it; any other text is
    // reduced to digits, so 123.456 is written as 123456.
    if (ie.empty())
        g.GravaCampo(fcTexto, idIE, "IE", 0, 14, 1, "", "Inscrição Estadual");
    else if (ie == "ISENTO")
        g.GravaCampo(fcTexto, idIE, "IE", 0, 14, 1, ie, "Inscrição Estadual");
    else
        g.GravaCampo(fcTexto, idIE, "IE", 2, 14, 1, SoDigitos(ie), "Inscrição Estadual");
    g.GravaCampo(fcTexto, idUF, "UF", 2, 2, 1, p.UF, kCodUF);
    if (!ValidaSiglaUF(p.UF))
        g.GravaAlerta(idUF, "UF", "Sigla da UF", kInvalido);
    g.GravaCampo(fcTexto, idTpProp, "tpProp", 1, 1, 1, TipoProprietarioParaTexto(p.tpProp),
                 "Tipo de Proprietário");
    g.GravaGrupo("/prop");
}

// Writes a short code and checks it against the given set of known codes. An unknown code is
// written and reported. A blank one is not looked up, so whether it may be missing is decided by
// obrigatorio alone.
void TMDFeW::Codigo(const char* id, std::string_view tag, const std::string& valor,
                    CodigosMDFe conhecidos, std::string_view descricao, bool obrigatorio) {
    std::string v(Apara(valor));
    Gerador.GravaCampo(fcTexto, id, tag, 1, 2, obrigatorio ? 1 : 0, v, descricao);
    if (!v.empty() && !CodigoConhecidoMDFe(v, conhecidos))
        Gerador.GravaAlerta(id, tag, descricao, kInvalido);
}

// Writes the toll vouchers for both layouts, which keep them in different places: GeraRodo calls
// this inside infANTT for 3.00 and after the trailers for the others. The caller says which form
// it wants through v3, and an empty list writes nothing.
void TMDFeW::GeraValePed(const TColecaoDFe<TdispCollectionItem>& disp,
                         const std::string& categCombVeic, bool v3) {
    if (disp.empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("valePed", "#23");
    for (const TdispCollectionItem& d : disp) {
        g.GravaGrupo("disp", "#24");
        g.GravaCampo(fcTexto, "#25", "CNPJForn", 14, 14, 1, d.CNPJForn,
                     "CNPJ da empresa fornecedora do Vale-Pedágio");
        const char* pg = "CNPJ do responsável pelo pagamento do Vale-Pedágio";
        // One field holds either document of the payer, and its length picks the tag: in 3.00, 14
        // characters go to CNPJPg and 11 to CPFPg. The length is taken from the stored text, so it
        // must be without punctuation. The older form has the CNPJ tag alone.
        if (!v3 || d.CNPJPg.size() == 14)
            g.GravaCampo(fcTexto, "#26", "CNPJPg", 14, 14, 0, d.CNPJPg, pg);
        else
            g.GravaCampo(fcTexto, "#26", "CPFPg", 11, 11, 0, d.CNPJPg, pg);
        g.GravaCampo(fcTexto, "#27", "nCompra", 1, 20, 1, d.nCompra,
                     "Número do comprovante de compra");
        // The voucher's value and type exist in the 3.00 form only, as does the vehicle
        // combination category, which is written once after the last voucher.
        if (v3) {
            g.GravaCampo(fcDecimal2, "#20", "vValePed", 1, 15, 1, d.vValePed,
                         "Valor do Vale-Pedagio");
            Codigo("#20a", "tpValePed", d.tpValePed, kTiposValePedagioMDFe, "Tipo do Vale-Pedágio");
        }
        g.GravaGrupo("/disp");
    }
    Limite(disp.Count(), 990, "#24", "disp");
    if (v3)
        Codigo("#20b", "categCombVeic", categCombVeic, kCategoriasVeiculoMDFe,
               "Categoria de Combinação Veicular");
    g.GravaGrupo("/valePed");
}

// Writes the road block. The layouts differ mostly in position: RNTRC, CIOT and tolls are gathered
// in infANTT in 3.00, while in the others the first two stand directly under rodo and the tolls
// follow the trailers.
void TMDFeW::GeraRodo() {
    const Trodo& r = MDFe->rodo;
    TGerador& g = Gerador;
    g.GravaGrupo("rodo", "#01");
    if (V3_) {
        const TinfANTT& a = r.infANTT;
        // The group is opened when at least one of its parts has content, which avoids an empty
        // infANTT for a carrier with nothing to declare.
        if (!Apara(a.RNTRC).empty() || !a.infCIOT.empty() || !a.valePed.disp.empty() ||
            !a.infContratante.empty() || !a.infPag.empty()) {
            g.GravaGrupo("infANTT", "#02");
            g.GravaCampo(fcTexto, "#02", "RNTRC", 8, 8, 0, SoDigitos(a.RNTRC), kRNTRC);
            for (const auto& c : a.infCIOT) {
                g.GravaGrupo("infCIOT", "#04");
                g.GravaCampo(fcTexto, "#05", "CIOT", 12, 12, 0, c.CIOT,
                             "Código Identificador da Operação de Transporte");
                g.GravaCampoCNPJCPF("#06", "#07", c.CNPJCPF);
                g.GravaGrupo("/infCIOT");
            }
            Limite(a.infCIOT.Count(), 990, "#04", "infCIOT");
            GeraValePed(a.valePed.disp, a.valePed.categCombVeic, true);
            for (const auto& c : a.infContratante) {
                g.GravaGrupo("infContratante", "#15");
                g.GravaCampo(fcTexto, "#15a", "xNome", 2, 60, 0, c.xNome,
                             "Razão social ou Nome do contratante");
                Identificacao(c.CNPJCPF, c.idEstrangeiro, "#16", "#17", "#17a");
                // The contract number decides whether the group exists. A global value without a
                // number is therefore not written.
                if (!Apara(c.infContrato.NroContrato).empty()) {
                    g.GravaGrupo("infContrato", "#17b");
                    g.GravaCampo(fcTexto, "#17c", "NroContrato", 2, 20, 1, c.infContrato.NroContrato,
                                 "Número do contrato do transportador com o contratante");
                    g.GravaCampo(fcDecimal2, "#17d", "vContratoGlobal", 1, 15, 1,
                                 c.infContrato.vContratoGlobal, "Valor global do contrato");
                    g.GravaGrupo("/infContrato");
                }
                g.GravaGrupo("/infContratante");
            }
            Limite(a.infContratante.Count(), 990, "#15", "infContratante");
            // Each payment goes to GeraInfPag, which writes a complete infPag group with its own
            // instalments and bank data.
            for (const auto& p : a.infPag)
                GeraInfPag(p);
            g.GravaGrupo("/infANTT");
        }
    } else {
        g.GravaCampo(fcTexto, "#02", "RNTRC", 8, 8, 0, SoDigitos(r.RNTRC), kRNTRC);
        g.GravaCampo(fcTexto, "#03", "CIOT", 12, 12, 0, r.CIOT,
                     "Código Identificador da Operação de Transporte");
    }
    const TveicTracao& v = r.veicTracao;
    g.GravaGrupo("veicTracao", "#04");
    g.GravaCampo(fcTexto, "#05", "cInt", 1, 10, 0, v.cInt, "Código interno do veículo");
    g.GravaCampo(fcTexto, "#06", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
    g.GravaCampo(fcTexto, "#06a", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM");
    g.GravaCampo(fcInteiro, "#07", "tara", 1, 6, 1, v.tara, "Tara em KG");
    g.GravaCampo(fcInteiro, "#08", "capKG", 1, 6, 0, v.capKG, "Capacidade em KG");
    g.GravaCampo(fcInteiro, "#09", "capM3", 1, 3, 0, v.capM3, "Capacidade em m3");
    // The ids belong to the tractor's own numbering. The trailer loop below makes the same call
    // with another set, so a change to the owner's fields belongs in GeraProp and not here.
    GeraProp(v.prop, "#32", "#11", "#12", "#13", "#14", "#15", "#16", "#17");
    for (const auto& c : v.condutor) {
        g.GravaGrupo("condutor", "#18");
        g.GravaCampo(fcTexto, "#19", "xNome", 2, 60, 1, c.xNome, "Razão Social ou Nome");
        g.GravaCampo(fcTexto, "#20", "CPF", 11, 11, 1, c.CPF, "CPF");
        g.GravaGrupo("/condutor");
    }
    Limite(v.condutor.Count(), 10, "#18", "condutor");
    g.GravaCampo(fcTexto, "#21", "tpRod", 2, 2, 1, TipoRodadoParaTexto(v.tpRod), "Tipo de Rodado");
    g.GravaCampo(fcTexto, "#22", "tpCar", 2, 2, 1, TipoCarroceriaParaTexto(v.tpCar),
                 "Tipo de Carroceria");
    g.GravaCampo(fcTexto, "#23", "UF", 2, 2, 1, v.UF, kCodUF);
    g.GravaGrupo("/veicTracao");
    // Trailers resemble the tractor but not exactly: capKG is required here and optional above,
    // and there are neither drivers nor a tpRod. Up to three are accepted without an alert.
    for (const auto& b : r.veicReboque) {
        g.GravaGrupo("veicReboque", "#24");
        g.GravaCampo(fcTexto, "#25", "cInt", 1, 10, 0, b.cInt, "Código interno do veículo");
        g.GravaCampo(fcTexto, "#26", "placa", 1, 7, 1, b.placa, "Placa do Veículo");
        g.GravaCampo(fcTexto, "#26a", "RENAVAM", 9, 11, 0, b.RENAVAM, "RENAVAM");
        g.GravaCampo(fcInteiro, "#27", "tara", 1, 6, 1, b.tara, "Tara em KG");
        g.GravaCampo(fcInteiro, "#28", "capKG", 1, 6, 1, b.capKG, "Capacidade em KG");
        g.GravaCampo(fcInteiro, "#29", "capM3", 1, 3, 0, b.capM3, "Capacidade em m3");
        GeraProp(b.prop, "#30", "#31", "#32", "#33", "#34", "#35", "#36", "#37");
        g.GravaCampo(fcTexto, "#38", "tpCar", 2, 2, 1, TipoCarroceriaParaTexto(b.tpCar),
                     "Tipo de Carroceria");
        g.GravaCampo(fcTexto, "#39", "UF", 2, 2, 1, b.UF, kCodUF);
        g.GravaGrupo("/veicReboque");
    }
    Limite(r.veicReboque.Count(), 3, "#15", "veicReboque");
    // The second place for toll vouchers. Layout 3.00 has already written its list inside infANTT,
    // so without this test a manifest could carry them twice or in the wrong group.
    if (!V3_)
        GeraValePed(r.valePed.disp, {}, false);
    g.GravaCampo(fcTexto, "#45", "codAgPorto", 1, 16, 0, r.codAgPorto,
                 "Código de Agendamento no Porto");
    if (V3_)
        GeraLacres(r.lacRodo, "lacRodo", "#57", "#58", 990);
    g.GravaGrupo("/rodo");
}

// Writes the flight data, with the same fields in all layouts. The flight date is the one optional
// field.
void TMDFeW::GeraAereo() {
    const Taereo& a = MDFe->aereo;
    TGerador& g = Gerador;
    g.GravaGrupo("aereo", "#01");
    g.GravaCampo(fcInteiro, "#02", "nac", 1, 4, 1, a.nac, "Marca da Nacionalidade da Aeronave");
    g.GravaCampo(fcInteiro, "#03", "matr", 1, 6, 1, a.matr, "Marca da Matricula da Aeronave");
    g.GravaCampo(fcTexto, "#04", "nVoo", 5, 9, 1, a.nVoo, "Número do Vôo");
    g.GravaCampo(fcTexto, "#05", "cAerEmb", 3, 4, 1, a.cAerEmb, "Aeródromo de Embarque");
    g.GravaCampo(fcTexto, "#06", "cAerDes", 3, 4, 1, a.cAerDes, "Aeródromo de Destino");
    g.GravaCampo(fcData, "#07", "dVoo", 10, 10, 0, a.dVoo, "Data do Vôo");
    g.GravaGrupo("/aereo");
}

// Writes the waterway block: the vessel and its voyage, then terminals, convoy vessels and empty
// units. Most of it is common to all layouts; the tests of V3_ mark the fields that are not.
void TMDFeW::GeraAquav() {
    const Taquav& a = MDFe->aquav;
    TGerador& g = Gerador;
    g.GravaGrupo("aquav", "#01");
    // One identifier replaces the other: layout 3.00 asks for the ship's irin, the others for the
    // CNPJ of the shipping agency. Both are required in their own layout, so filling in only the
    // wrong one still ends in a missing value.
    if (V3_)
        g.GravaCampo(fcTexto, "#03", "irin", 1, 10, 1, a.irin,
                     "Irin do navio sempre deverá ser informado");
    else
        g.GravaCampo(fcTexto, "#02", "CNPJAgeNav", 14, 14, 1, a.CNPJAgeNav,
                     "CNPJ da Agência de Navegação");
    g.GravaCampo(fcTexto, "#04", "tpEmb", 2, 2, 1, a.tpEmb, "Tipo de Embarcação");
    g.GravaCampo(fcTexto, "#05", "cEmbar", 1, 10, 1, a.cEmbar, "Código da Embarcação");
    g.GravaCampo(fcTexto, "#06", "xEmbar", 1, 60, 1, a.xEmbar, "Nome da Embarcação");
    g.GravaCampo(fcTexto, "#07", "nViag", 1, 10, 1, a.nViag, "Número da Viagem");
    g.GravaCampo(fcTexto, "#08", "cPrtEmb", 1, 5, 1, a.cPrtEmb, "Código do Porto de Embarque");
    g.GravaCampo(fcTexto, "#09", "cPrtDest", 1, 5, 1, a.cPrtDest, "Código do Porto de Destino");
    if (V3_) {
        g.GravaCampo(fcTexto, "#10", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo");
        g.GravaCampo(fcTexto, "#11", "tpNav", 1, 1, 0, TipoNavegacaoParaTexto(a.tpNav),
                     "Tipo de Navegação");
    }
    for (const auto& t : a.infTermCarreg) {
        g.GravaGrupo("infTermCarreg", "#12");
        g.GravaCampo(fcTexto, "#13", "cTermCarreg", 1, 8, 1, t.cTermCarreg,
                     "Código do Terminal de Carregamento");
        g.GravaCampo(fcTexto, "#13", "xTermCarreg", 1, 60, 1, t.xTermCarreg,
                     "Nome do Terminal de Carregamento");
        g.GravaGrupo("/infTermCarreg");
    }
    Limite(a.infTermCarreg.Count(), 5, "#12", "infTermCarreg");
    for (const auto& t : a.infTermDescarreg) {
        g.GravaGrupo("infTermDescarreg", "#14");
        g.GravaCampo(fcTexto, "#15", "cTermDescarreg", 1, 8, 1, t.cTermDescarreg,
                     "Código do Terminal de Descarregamento");
        g.GravaCampo(fcTexto, "#15", "xTermDescarreg", 1, 60, 1, t.xTermDescarreg,
                     "Nome do Terminal de Descarregamento");
        g.GravaGrupo("/infTermDescarreg");
    }
    Limite(a.infTermDescarreg.Count(), 5, "#14", "infTermDescarreg");
    for (const auto& e : a.infEmbComb) {
        g.GravaGrupo("infEmbComb", "#16");
        g.GravaCampo(fcTexto, "#17", "cEmbComb", 1, 10, 1, e.cEmbComb,
                     "Código da Embarcação do comboio");
        if (V3_)
            g.GravaCampo(fcTexto, "#18", "xBalsa", 1, 60, 1, e.xBalsa, "Identificador da Balsa");
        g.GravaGrupo("/infEmbComb");
    }
    Limite(a.infEmbComb.Count(), 30, "#16", "infEmbComb");
    for (const auto& u : a.infUnidCargaVazia) {
        g.GravaGrupo("infUnidCargaVazia", "#019");
        g.GravaCampo(fcTexto, "#020", "idUnidCargaVazia", 1, 20, 1, u.idUnidCargaVazia,
                     "Identificação da Unidade de Carga");
        g.GravaCampo(fcTexto, "#021", "tpUnidCargaVazia", 1, 1, 1,
                     TipoUnidadeCargaParaTexto(u.tpUnidCargaVazia), "Tipo de Unidade de Carga");
        g.GravaGrupo("/infUnidCargaVazia");
    }
    Limite(a.infUnidCargaVazia.Count(), 999, "#19", "infUnidCargaVazia");
    // Empty transport units and the MMSI are written for 3.00 only. The count check stays inside
    // the test, so a long list cannot raise an alert about a group that was not written.
    if (V3_) {
        for (const auto& u : a.infUnidTranspVazia) {
            g.GravaGrupo("infUnidTranspVazia", "#022");
            g.GravaCampo(fcTexto, "#023", "idUnidTranspVazia", 1, 20, 1, u.idUnidTranspVazia,
                         "Identificação da Unidade de Transporte");
            g.GravaCampo(fcTexto, "#024", "tpUnidTranspVazia", 1, 1, 1,
                         TipoUnidadeTransporteParaTexto(u.tpUnidTranspVazia),
                         "Tipo de Unidade de Transporte");
            g.GravaGrupo("/infUnidTranspVazia");
        }
        Limite(a.infUnidTranspVazia.Count(), 999, "#22", "infUnidTranspVazia");
        g.GravaCampo(fcTexto, "#025", "MMSI", 9, 9, 0, a.MMSI,
                     "Maritime Mobile Service Identify");
    }
    g.GravaGrupo("/aquav");
}

// Writes the train first and then its wagons as siblings of trem inside ferrov. The wagon count
// qVag comes from its own field and is not derived from the list.
void TMDFeW::GeraFerrov() {
    const Tferrov& f = MDFe->ferrov;
    TGerador& g = Gerador;
    g.GravaGrupo("ferrov", "#01");
    g.GravaGrupo("trem", "#02");
    g.GravaCampo(fcTexto, "#03", "xPref", 1, 10, 1, f.xPref, "Prefixo do Trem");
    // The release time is required in 3.00 and is passed on whatever its value. In the other
    // layouts it is optional, and a zero date drops the tag.
    if (V3_)
        g.GravaCampo(fcTexto, "#04", "dhTrem", 25, 25, 1, DataHora(f.dhTrem, f.dhTremFuso),
                     "Data e Hora de liberação do Trem na origem");
    else if (f.dhTrem.valor > 0)
        g.GravaCampo(fcTexto, "#04", "dhTrem", 19, 19, 0, DataHora(f.dhTrem, f.dhTremFuso),
                     "Data e Hora de liberação do Trem na origem");
    g.GravaCampo(fcTexto, "#05", "xOri", 1, 3, 1, f.xOri, "Origem do Trem");
    g.GravaCampo(fcTexto, "#06", "xDest", 1, 3, 1, f.xDest, "Destino do Trem");
    g.GravaCampo(fcInteiro, "#07", "qVag", 1, 3, 1, f.qVag, "Quantidade de vagões carregados");
    g.GravaGrupo("/trem");
    for (const auto& v : f.vag) {
        g.GravaGrupo("vag", "#08");
        // The weights and the wagon type come before the series, where layouts from 3 on place
        // them. The test uses the raw version number, so it also covers versions above 3.
        if (Acima3_) {
            g.GravaCampo(fcDecimal3, "#09", "pesoBC", 1, 7, 1, v.pesoBC, "****");
            g.GravaCampo(fcDecimal3, "#10", "pesoR", 1, 7, 1, v.pesoR, "****");
            g.GravaCampo(fcTexto, "#11", "tpVag", 1, 3, 0, v.tpVag, "****");
        }
        g.GravaCampo(fcTexto, "#12", "serie", 3, 3, 1, v.serie, "Número de série");
        g.GravaCampo(fcInteiro, "#13", "nVag", 1, 8, 1, v.nVag, "Número de Identificação do vagão");
        g.GravaCampo(fcInteiro, "#14", "nSeq", 1, 3, 0, v.nSeq, "Sequência do vagão na composição");
        g.GravaCampo(fcDecimal3, "#15", "TU", 1, 7, 1, v.TU, "Tonelada Útil");
        g.GravaGrupo("/vag");
    }
    Limite(f.vag.Count(), 990, "#08", "vag");
    g.GravaGrupo("/ferrov");
}

// Writes seals for the whole manifest, the road block and the transport and cargo units. The group
// name serves as tag and as switch: "lacres" allows 60 characters per seal and has a description
// for its alert, the other names allow 20 and pass an empty one.
void TMDFeW::GeraLacres(const TColecaoDFe<TlacresCollectionItem>& lista, std::string_view grupo,
                        const char* idGrupo, const char* idCampo, int maximo) {
    for (const auto& l : lista) {
        Gerador.GravaGrupo(grupo, idGrupo);
        Gerador.GravaCampo(fcTexto, idCampo, "nLacre", 1, grupo == "lacres" ? 60 : 20, 1, l.nLacre,
                           "Número dos Lacres");
        Gerador.GravaGrupo("/" + std::string(grupo));
    }
    Limite(lista.Count(), static_cast<size_t>(maximo), idGrupo, grupo,
           grupo == "lacres" ? "Grupo de lacres" : "");
}

// The shared quantity takes two or three decimals: three when the value needs them or the
// document it came from had them, so nothing is rounded away and a read one comes back as written.
void TMDFeW::GeraQtdRat(const char* id, double valor, bool informada, int casasLidas) {
    // Rounds to whole thousandths and looks at the last digit: 1.25 gives 1250 and two decimals,
    // 1.255 gives 1255 and three. llround is needed because 1.255 times 1000 may come out slightly
    // under 1255 in binary, and plain truncation would then see 1254.
    const bool tres = casasLidas == 3 || std::llround(valor * 1000) % 10 != 0;
    // The third decimal also raises the greatest length from 5 to 6. A quantity marked as given is
    // passed as required, which keeps a stated zero apart from one that was never set.
    Gerador.GravaCampo(tres ? fcDecimal3 : fcDecimal2, id, "qtdRat", 1, tres ? 6 : 5,
                       informada ? 1 : 0, valor, "Quantidade Rateada");
}

// Writes transport units with the cargo units nested in them, for each kind of document that lists
// units. The quantity of a transport unit comes after its cargo units, not beside its
// identification.
void TMDFeW::GeraUnidades(const TColecaoDFe<TinfUnidTranspCollectionItem>& lista) {
    TGerador& g = Gerador;
    for (const auto& u : lista) {
        g.GravaGrupo("infUnidTransp", "#051");
        g.GravaCampo(fcTexto, "#052", "tpUnidTransp", 1, 1, 1,
                     TipoUnidadeTransporteParaTexto(u.tpUnidTransp), "Tipo de Unidade de Transporte");
        g.GravaCampo(fcTexto, "#053", "idUnidTransp", 1, 20, 1, u.idUnidTransp,
                     "Identificação da Unidade de Transporte");
        // A limit of 1 << 30, about a thousand million, means that seals of units have no
        // practical maximum. GeraLacres needs some number, because it checks the count in every
        // case.
        GeraLacres(u.lacUnidTransp, "lacUnidTransp", "#054", "#055", 1 << 30);
        for (const auto& c : u.infUnidCarga) {
            g.GravaGrupo("infUnidCarga", "#056");
            g.GravaCampo(fcTexto, "#057", "tpUnidCarga", 1, 1, 1,
                         TipoUnidadeCargaParaTexto(c.tpUnidCarga), "Tipo de Unidade de Carga");
            g.GravaCampo(fcTexto, "#058", "idUnidCarga", 1, 20, 1, c.idUnidCarga,
                         "Identificação da Unidade de Carga");
            GeraLacres(c.lacUnidCarga, "lacUnidCarga", "#059", "#060", 1 << 30);
            GeraQtdRat("#061", c.qtdRat, c.qtdRatInformada, c.qtdRatCasas);
            g.GravaGrupo("/infUnidCarga");
        }
        GeraQtdRat("#062", u.qtdRat, u.qtdRatInformada, u.qtdRatCasas);
        g.GravaGrupo("/infUnidTransp");
    }
}

// Writes dangerous goods for CT-e, NF-e and transported manifests. The fields are the same for
// all; idLimite changes just the id under which too long a list is reported.
void TMDFeW::GeraPeri(const TColecaoDFe<TPeriCollectionItem>& lista, const char* idLimite) {
    if (!V3_)
        return;
    TGerador& g = Gerador;
    for (const auto& p : lista) {
        g.GravaGrupo("peri", "#89");
        g.GravaCampo(fcTexto, "#90", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
        g.GravaCampo(fcTexto, "#91", "xNomeAE", 1, 150, 1, p.xNomeAE,
                     "Nome apropriado para embarque do produto");
        g.GravaCampo(fcTexto, "#92", "xClaRisco", 1, 40, 1, p.xClaRisco, "Classe e Risco secundário");
        g.GravaCampo(fcTexto, "#93", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem");
        g.GravaCampo(fcTexto, "#94", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto");
        g.GravaCampo(fcTexto, "#95", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes");
        g.GravaGrupo("/peri");
    }
    Limite(lista.Count(), 990, idLimite, "peri");
}

// Writes, for each unloading municipality, the documents to be delivered there. The limits on
// documents inside the loop count per municipality, so two towns with 6000 CT-e each raise no
// alert, although the manifest has 12000.
void TMDFeW::GeraInfDoc() {
    const TMDFe& m = *MDFe;
    TGerador& g = Gerador;
    // Writes an access key as its digits, so a key typed in groups with spaces is accepted. A
    // filled key is then validated and reported if wrong. A blank one skips that test, as it is
    // already covered by being a required field of 44 digits.
    auto chave = [&](const char* id, const char* tag, const std::string& valor, const char* descr) {
        std::string d = SoDigitos(valor);
        g.GravaCampo(fcDigitos, id, tag, 44, 44, 1, d, descr);
        if (!d.empty() && !ValidaChaveAcesso(d))
            g.GravaAlerta(id, tag, descr, kInvalido);
    };
    g.GravaGrupo("infDoc", "#040");
    for (const auto& mun : m.infDoc.infMunDescarga) {
        g.GravaGrupo("infMunDescarga", "#045");
        g.GravaCampo(fcInteiro, "#046", "cMunDescarga", 7, 7, 1, mun.cMunDescarga,
                     "Código do Município");
        if (!ValidaCodigoMunicipio(mun.cMunDescarga))
            g.GravaAlerta("#045", "cMunDescarga", "Código do Município", kInvalido);
        g.GravaCampo(fcTexto, "#046", "xMunDescarga", 2, 60, 1, mun.xMunDescarga,
                     "Nome do Município");
        // Every document list the manifest carries is written, whatever the issuer type says:
        // a count in tot never stands for keys left out (the layout's order is fixed).
        for (const auto& c : mun.infCTe) {
            g.GravaGrupo("infCTe", "#048");
            chave("#049", "chCTe", c.chCTe, "Chave de acesso do CT-e referenciado");
            g.GravaCampo(fcTexto, "#050", "SegCodBarra", 44, 44, 0, c.SegCodBarra,
                         "Segundo código de barras");
            if (V3_)
                g.GravaCampo(fcTexto, "#050", "indReentrega", 1, 1, 0, c.indReentrega,
                             "Indicador de reentrega");
            GeraUnidades(c.infUnidTransp);
            GeraPeri(c.peri, "#89");
            const TinfEntregaParcial& e = c.infEntregaParcial;
            // Partial delivery is written for air transport in 3.00 alone. One quantity other than
            // zero is enough, and both are then written: a total of 10 with nothing delivered yet
            // gives 10 and 0.
            if (m.ide.modal == moAereo && V3_ && (e.qtdTotal != 0 || e.qtdParcial != 0)) {
                g.GravaGrupo("infEntregaParcial", "#96");
                g.GravaCampo(fcDecimal4, "#97", "qtdTotal", 1, 15, 1, e.qtdTotal,
                             "Quantidade Total");
                g.GravaCampo(fcDecimal4, "#98", "qtdParcial", 1, 15, 1, e.qtdParcial,
                             "Quantidade Parcial");
                g.GravaGrupo("/infEntregaParcial");
            }
            // The indicator governs the whole partial service block. When it is blank, the NF-e
            // keys stored beside it are not written. When it is filled, the block needs at least
            // one key, and a value other than "1" is written and reported.
            if (V3_ && !Apara(c.indPrestacaoParcial).empty()) {
                g.GravaCampo(fcTexto, "#99", "indPrestacaoParcial", 1, 1, 1, c.indPrestacaoParcial,
                             "Indicador de Prestação parcial");
                if (Apara(c.indPrestacaoParcial) != "1")
                    g.GravaAlerta("#99", "indPrestacaoParcial", "Indicador de Prestação parcial",
                                  kInvalido);
                for (const auto& n : c.infNFePrestParcial) {
                    g.GravaGrupo("infNFePrestParcial", "#100");
                    chave("#101", "chNFe", n.chNFe, "Chave de acesso da NF-e");
                    g.GravaGrupo("/infNFePrestParcial");
                }
                if (c.infNFePrestParcial.empty())
                    g.GravaAlerta("#100", "infNFePrestParcial", "NF-e da prestação parcial",
                                  "Nenhum valor informado");
            }
            g.GravaGrupo("/infCTe");
        }
        Limite(mun.infCTe.Count(), 10000, "#048", "infCTe");
        // Paper documents have no access key, so these are identified by number, series and issue
        // date instead. The infNF group further down follows the same idea and adds the issuer's
        // CNPJ and state.
        for (const auto& c : mun.infCT) {
            g.GravaGrupo("infCT", "#051");
            g.GravaCampo(fcTexto, "#052", "nCT", 1, 20, 1, c.nCT, "Número do CT");
            g.GravaCampo(fcInteiro, "#053", "serie", 1, 3, 1, c.serie, "Série do Documento Fiscal");
            g.GravaCampo(fcInteiro, "#054", "subser", 1, 2, 1, c.subser, "Subsérie do CT");
            g.GravaCampo(fcData, "#055", "dEmi", 10, 10, 1, c.dEmi, "Data de emissão");
            g.GravaCampo(fcDecimal2, "#056", "vCarga", 1, 15, 1, c.vCarga, "Valor do documento");
            GeraUnidades(c.infUnidTransp);
            g.GravaGrupo("/infCT");
        }
        Limite(mun.infCT.Count(), 10000, "#051", "infCT");
        for (const auto& n : mun.infNFe) {
            g.GravaGrupo("infNFe", "#057");
            chave("#058", "chNFe", n.chNFe, "Chave de acesso das NF-e referenciadas");
            g.GravaCampo(fcTexto, "#059", "SegCodBarra", 44, 44, 0, n.SegCodBarra,
                         "Segundo código de barras");
            if (V3_)
                g.GravaCampo(fcTexto, "#050", "indReentrega", 1, 1, 0, n.indReentrega,
                             "Indicador de reentrega");
            GeraUnidades(n.infUnidTransp);
            GeraPeri(n.peri, "#369");
            g.GravaGrupo("/infNFe");
        }
        Limite(mun.infNFe.Count(), 10000, "#057", "infNFe");
        for (const auto& n : mun.infNF) {
            g.GravaGrupo("infNF", "#060");
            g.GravaCampoCNPJ("#061", n.CNPJ, kBrasil, true);
            g.GravaCampo(fcTexto, "#062", "UF", 2, 2, 1, n.UF, "Inscrição Estadual");
            // Converted to text before writing, so a number of 0 appears as "0" and is not taken
            // for a missing one.
            g.GravaCampo(fcTexto, "#063", "nNF", 1, 20, 1, std::to_string(n.nNF),
                         "Número do Documento Fiscal");
            g.GravaCampo(fcInteiro, "#064", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
            g.GravaCampo(fcData, "#065", "dEmi", 10, 10, 1, n.dEmi, "Data de emissão");
            g.GravaCampo(fcDecimal2, "#066", "vNF", 1, 15, 1, n.vNF, "Valor do documento");
            g.GravaCampo(fcInteiro, "#067", "PIN", 2, 9, 0, n.PIN, "PIN SUFRAMA");
            GeraUnidades(n.infUnidTransp);
            g.GravaGrupo("/infNF");
        }
        Limite(mun.infNF.Count(), 10000, "#060", "infNF");
        // Manifests carried by another manifest occur on water, where a vessel takes loaded
        // vehicles. For the other modes the list is passed over, even when it has entries.
        if (m.ide.modal == moAquaviario) {
            for (const auto& t : mun.infMDFeTransp) {
                g.GravaGrupo("infMDFeTransp", "#057");
                chave("#058", "chMDFe", t.chMDFe, "Chave de acesso das NF-e referenciadas");
                if (V3_)
                    g.GravaCampo(fcTexto, "#050", "indReentrega", 1, 1, 0, t.indReentrega,
                                 "Indicador de reentrega");
                GeraUnidades(t.infUnidTransp);
                GeraPeri(t.peri, "#369");
                g.GravaGrupo("/infMDFeTransp");
            }
            Limite(mun.infMDFeTransp.Count(), 10000, "#057", "infMDFeTransp");
        }
        g.GravaGrupo("/infMunDescarga");
    }
    // Counts the towns of the whole manifest; the checks inside the loop counted the documents of
    // one town.
    Limite(m.infDoc.infMunDescarga.Count(), 100, "#045", "infMunDescarga");
    g.GravaGrupo("/infDoc");
}

// Writes one seg group per insurance entry, each with the party responsible, the insurer, the
// policy and its endorsement numbers. The 990 limit applies twice: to the endorsements of one
// entry and to the entries themselves.
void TMDFeW::GeraSeg() {
    TGerador& g = Gerador;
    for (const auto& s : MDFe->seg) {
        g.GravaGrupo("seg", "#118");
        g.GravaGrupo("infResp", "#119");
        g.GravaCampo(fcTexto, "#120", "respSeg", 1, 1, 1, ResponsavelSeguroMDFeParaTexto(s.respSeg),
                     "Responsável pelo Seguro");
        // The responsible party's document is needed when it is the customer who insures. In the
        // other case infResp holds the code alone, and a document filled in is ignored.
        if (s.respSeg == rsTomadorServico)
            g.GravaCampoCNPJCPF("#121", "#122", s.CNPJCPF, false);
        g.GravaGrupo("/infResp");
        // The insurer's name opens this group. A CNPJ given without a name is therefore not
        // written.
        if (!Apara(s.xSeg).empty()) {
            g.GravaGrupo("infSeg", "#123");
            g.GravaCampo(fcTexto, "#124", "xSeg", 1, 30, 1, s.xSeg, "Nome da Seguradora");
            if (!Apara(s.CNPJ).empty())
                g.GravaCampoCNPJ("#125", s.CNPJ, kBrasil, false);
            g.GravaGrupo("/infSeg");
        }
        g.GravaCampo(fcTexto, "#126", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
        for (const auto& a : s.aver)
            g.GravaCampo(fcTexto, "#127", "nAver", 1, 40, 0, a.nAver, "Número da Averbação");
        Limite(s.aver.Count(), 990, "#369", "nAver");
        g.GravaGrupo("/seg");
    }
    Limite(MDFe->seg.Count(), 990, "#118", "seg", "Informações de seguro da carga");
}

// Writes one identification out of three possible tags. A CNPJ or CPF wins over a foreign one when
// both are filled. With both blank, the CNPJ/CPF branch is taken, so the missing document is
// handled there.
void TMDFeW::Identificacao(const std::string& CNPJCPF, const std::string& idEstrangeiro,
                           const char* idCNPJ, const char* idCPF, const char* idEstr) {
    if (!Apara(idEstrangeiro).empty() && Apara(CNPJCPF).empty())
        Gerador.GravaCampo(fcTexto, idEstr, "idEstrangeiro", 2, 20, 1, idEstrangeiro,
                           "Identificação do estrangeiro");
    else
        Gerador.GravaCampoCNPJCPF(idCNPJ, idCPF, CNPJCPF);
}

// Writes one freight payment: payer, components, contract value, instalments and where the money
// goes. It does not compare the sums, so the components and instalments are written as given even
// if they do not add up to vContrato.
void TMDFeW::GeraInfPag(const TinfPagCollectionItem& p) {
    TGerador& g = Gerador;
    g.GravaGrupo("infPag", "#18a");
    g.GravaCampo(fcTexto, "#18b", "xNome", 2, 60, 0, p.xNome,
                 "Nome do responsável pelo pagamento");
    Identificacao(p.CNPJCPF, p.idEstrangeiro, "#18c", "#18d", "#18e");
    for (const auto& c : p.Comp) {
        g.GravaGrupo("Comp", "#18f");
        Codigo("#18g", "tpComp", c.tpComp, kTiposComponenteMDFe, "Tipo do Componente", true);
        g.GravaCampo(fcDecimal2, "#18h", "vComp", 1, 15, 1, c.vComp, "Valor do componente");
        g.GravaCampo(fcTexto, "#18i", "xComp", 2, 60, 0, c.xComp, "Descrição do componente");
        g.GravaGrupo("/Comp");
    }
    // The loop above writes nothing for an empty list and would stay silent, so the absence of
    // components has to be reported separately.
    if (p.Comp.empty())
        g.GravaAlerta("#18f", "Comp", "Componentes do Pagamento do Frete", "Nenhum valor informado");
    g.GravaCampo(fcDecimal2, "#18j", "vContrato", 1, 15, 1, p.vContrato, "Valor total do contrato");
    if (p.indAltoDesemp == iuzSim)
        g.GravaCampo(fcTexto, "#18k", "indAltoDesemp", 1, 1, 0, "1",
                     "Indicador de operação de transporte de alto desempenho");
    Codigo("#18l", "indPag", p.indPag, kIndicadoresPagamentoMDFe, "Indicador da Forma de Pagamento", true);
    // An advance that was expressly given is required, so a stated advance of zero is told apart
    // from none at all. The value alone could not show the difference.
    g.GravaCampo(fcDecimal2, "#18m", "vAdiant", 1, 15, p.vAdiantInformado ? 1 : 0, p.vAdiant, "Valor do Adiantamento");
    if (p.indAntecipaAdiant == iuzSim)
        g.GravaCampo(fcTexto, "#18n", "indAntecipaAdiant", 1, 1, 0, "1",
                     "Indicador para declarar concordância em antecipar o adiantamento");
    for (const auto& q : p.infPrazo) {
        g.GravaGrupo("infPrazo", "#18o");
        g.GravaCampo(fcTexto, "#18p", "nParcela", 3, 3, 1, q.nParcela, "Número da parcela");
        // GravaCampo is given the length, and this adds that the characters must be digits. "001"
        // passes, while "1" and "A01" are reported.
        if (q.nParcela.size() != 3 || !ContemSoDigitos(q.nParcela))
            g.GravaAlerta("#18p", "nParcela", "Número da parcela", kInvalido);
        g.GravaCampo(fcData, "#18q", "dVenc", 10, 10, 1, q.dVenc, "Data de vencimento");
        g.GravaCampo(fcDecimal2, "#18r", "vParcela", 1, 15, 1, q.vParcela, "Valor da parcela");
        g.GravaGrupo("/infPrazo");
    }
    Codigo("#18s", "tpAntecip", p.tpAntecip, kTiposAntecipacaoMDFe, "Tipo de Permissão em relação a antecipação das parcelas");
    const TinfBanc& b = p.infBanc;
    // The bank group is opened in every case and holds one way of paying, taken in a fixed order:
    // the PIX key, then the CNPJ of the payment institution, then bank and branch. A lower choice
    // that is also filled is left out; with nothing filled, bank and branch are written as
    // required fields.
    g.GravaGrupo("infBanc", "#18t");
    if (!Apara(b.PIX).empty())
        g.GravaCampo(fcTexto, "#18w", "PIX", 2, 60, 1, b.PIX, "Chave PIX");
    else if (!Apara(b.CNPJIPEF).empty())
        g.GravaCampo(fcTexto, "#18v", "CNPJIPEF", 14, 14, 1, SoDigitos(b.CNPJIPEF),
                     "CNPJ da Instituição de pagamento Eletrônico do Frete");
    else {
        g.GravaCampo(fcTexto, "#18u", "codBanco", 3, 5, 1, b.codBanco, "Número do banco");
        g.GravaCampo(fcTexto, "#18u", "codAgencia", 1, 10, 1, b.codAgencia, "Número da agência");
    }
    g.GravaGrupo("/infBanc");
    g.GravaGrupo("/infPag");
}

// Writes the predominant product. A blank type and a blank description together mean there is
// none, and the loading and unloading places are then skipped too, even if they were filled in.
void TMDFeW::GeraProdPred() {
    const TprodPred& p = MDFe->prodPred;
    if (Apara(p.tpCarga).empty() && Apara(p.xProd).empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("prodPred", "#128");
    Codigo("#129", "tpCarga", p.tpCarga, kTiposCargaMDFe, "Tipo de Carga", true);
    g.GravaCampo(fcTexto, "#130", "xProd", 1, 120, 1, p.xProd, "Descrição do produto predominante");
    g.GravaCampo(fcTexto, "#131", "cEAN", 0, 14, 0, p.cEAN, "GTIN do produto");
    g.GravaCampo(fcTexto, "#132", "NCM", 2, 8, 0, p.NCM, "Código NCM");
    const TinfLotacao& l = p.infLotacao;
    // A place is given by postal code or by coordinates, and the postal code wins when both are
    // there. With neither, latitude and longitude are written as required fields, which brings the
    // gap to light.
    auto local = [&](const char* grupo, const TinfLocal& x) {
        g.GravaGrupo(grupo, "#134");
        if (!Apara(x.CEP).empty())
            g.GravaCampo(fcTexto, "#135", "CEP", 8, 8, 1, SoDigitos(x.CEP), "CEP");
        else {
            g.GravaCampo(fcTexto, "#136", "latitude", 1, 11, 1, x.latitude, "Latitude");
            g.GravaCampo(fcTexto, "#137", "longitude", 1, 12, 1, x.longitude, "Longitude");
        }
        g.GravaGrupo("/" + std::string(grupo));
    };
    auto vazio = [](const TinfLocal& x) {
        return Apara(x.CEP).empty() && Apara(x.latitude).empty() && Apara(x.longitude).empty();
    };
    // The two places go together: if one is known, both groups are written, and the blank one goes
    // through the coordinate branch of the function above. The group is left out when both are
    // blank.
    if (!vazio(l.infLocalCarrega) || !vazio(l.infLocalDescarrega)) {
        g.GravaGrupo("infLotacao", "#133");
        local("infLocalCarrega", l.infLocalCarrega);
        local("infLocalDescarrega", l.infLocalDescarrega);
        g.GravaGrupo("/infLotacao");
    }
    g.GravaGrupo("/prodPred");
}

// Trimming serves the test alone; the text goes out as stored. Blanks by themselves count as no
// request.
void TMDFeW::GeraInfSolicNFF() {
    const std::string& x = MDFe->infSolicNFF.xSolic;
    if (Apara(x).empty())
        return;
    Gerador.GravaGrupo("infSolicNFF", "#150");
    Gerador.GravaCampo(fcTexto, "#151", "xSolic", 2, 2000, 1, x, "Solicitação do pedido de emissão da NFF");
    Gerador.GravaGrupo("/infSolicNFF");
}

// Writes the CNPJ, the signature value and the RSA key parts of infPAA. The CNPJ alone decides
// whether the group exists: once it is filled, the signature value, modulus and exponent are
// required as well.
void TMDFeW::GeraInfPAA() {
    const TinfPAA& p = MDFe->infPAA;
    if (Apara(p.CNPJPAA).empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("infPAA", "#152");
    g.GravaCampo(fcTexto, "#153", "CNPJPAA", 14, 14, 1, SoDigitos(p.CNPJPAA), "CNPJ do PAA");
    g.GravaGrupo("PAASignature", "#154");
    g.GravaCampo(fcTexto, "#155", "SignatureValue", 1, 100000, 1, p.PAASignature.SignatureValue,
                 "Assinatura digital padrão RSA", false);
    g.GravaGrupo("RSAKeyValue", "#156");
    g.GravaCampo(fcTexto, "#157", "Modulus", 1, 100000, 1, p.PAASignature.RSAKeyValue.Modulus,
                 "Módulo", false);
    g.GravaCampo(fcTexto, "#158", "Exponent", 1, 100000, 1, p.PAASignature.RSAKeyValue.Exponent,
                 "Expoente", false);
    g.GravaGrupo("/RSAKeyValue");
    g.GravaGrupo("/PAASignature");
    g.GravaGrupo("/infPAA");
}

// Writes the totals from the fields of tot and computes nothing from the lists in infDoc. Whoever
// fills in the manifest must keep the two in step. The counts per document type are optional;
// value, unit and gross weight are not.
void TMDFeW::GeraTot() {
    const Ttot& t = MDFe->tot;
    TGerador& g = Gerador;
    g.GravaGrupo("tot", "#068");
    g.GravaCampo(fcInteiro, "#069", "qCTe", 1, 4, 0, t.qCTe,
                 "Quantidade total de CTe relacionados no Manifesto");
    g.GravaCampo(fcInteiro, "#070", "qCT", 1, 4, 0, t.qCT,
                 "Quantidade total de CT relacionados no Manifesto");
    g.GravaCampo(fcInteiro, "#071", "qNFe", 1, 4, 0, t.qNFe,
                 "Quantidade total de NFe relacionados no Manifesto");
    g.GravaCampo(fcInteiro, "#072", "qNF", 1, 4, 0, t.qNF,
                 "Quantidade total de NF relacionados no Manifesto");
    g.GravaCampo(fcInteiro, "#072", "qMDFe", 1, 4, 0, t.qMDFe,
                 "Quantidade total de NF relacionados no Manifesto");
    g.GravaCampo(fcDecimal2, "#073", "vCarga", 1, 15, 1, t.vCarga, "Valor do documento");
    g.GravaCampo(fcTexto, "#074", "cUnid", 2, 2, 1, UnidadeMedidaCargaParaTexto(t.cUnid),
                 "Código da unidade de medida");
    g.GravaCampo(fcDecimal4, "#075", "qCarga", 1, 15, 1, t.qCarga,
                 "Peso Bruto Total da Carga / Mercadoria Transportada");
    g.GravaGrupo("/tot");
}

// Lists who else may fetch the XML, each as one CNPJ or CPF. The eleventh entry raises an alert
// but is still written.
void TMDFeW::GeraAutXML() {
    for (const auto& a : MDFe->autXML) {
        Gerador.GravaGrupo("autXML", "#140");
        Gerador.GravaCampoCNPJCPF("#141", "#142", a.CNPJCPF);
        Gerador.GravaGrupo("/autXML");
    }
    Limite(MDFe->autXML.Count(), 10, "#140", "autXML");
}

// With both texts blank no infAdic is written, which avoids an empty group; with one of them, the
// other is optional.
void TMDFeW::GeraInfAdic() {
    const TinfAdic& a = MDFe->infAdic;
    if (Apara(a.infAdFisco).empty() && Apara(a.infCpl).empty())
        return;
    Gerador.GravaGrupo("infAdic", "#078");
    Gerador.GravaCampo(fcTexto, "#079", "infAdFisco", 1, 2000, 0, a.infAdFisco,
                       "Informações adicionais de interesse do Fisco");
    Gerador.GravaCampo(fcTexto, "#080", "infCpl", 1, 2000, 0, a.infCpl,
                       "Informações complementares de interesse do contribuinte");
    Gerador.GravaGrupo("/infAdic");
}

void TMDFeW::GeraInfRespTec() {
    const TinfRespTec& r = MDFe->infRespTec;
    if (Apara(r.CNPJ).empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("infRespTec", "#081");
    g.GravaCampoCNPJ("#82", r.CNPJ, kBrasil, true);
    g.GravaCampo(fcTexto, "#083", "xContato", 2, 60, 1, r.xContato, "Nome do Contato");
    g.GravaCampo(fcTexto, "#084", "email", 6, 60, 1, r.email, "Endereço de Email");
    g.GravaCampo(fcTexto, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    // The identifier and the secret code work as a pair, so neither field is written unless both
    // are set. The hash is taken over the key of this run, hence a change to any field that enters
    // the key changes the hash, and an old one cannot be reused.
    if (IdCSRT != 0 && !CSRT.empty()) {
        g.GravaCampo(fcInteiro, "#086", "idCSRT", 3, 3, 1, IdCSRT,
                     "Identificador CSRT - Código de Segurança do Responsável Técnico");
        g.GravaCampo(fcTexto, "#087", "hashCSRT", 28, 28, 1, CalculaHashCSRT(CSRT, ChaveGerada),
                     "Hash do CSRT - Código de Segurança do Responsável Técnico");
    }
    g.GravaGrupo("/infRespTec");
}

// Called after infMDFe is closed and when there is a QR code text. That text is an address that
// may contain "&", hence the CDATA wrapper, which adds 12 characters to the value handed to
// GravaCampo.
void TMDFeW::GeraInfMDFeSupl() {
    Gerador.GravaGrupo("infMDFeSupl", "#195");
    Gerador.GravaCampo(fcTexto, "#196", "qrCodMDFe", 50, 1000, 1,
                       Cdata(MDFe->infMDFeSupl.qrCodMDFe),
                       "Texto com o QR-Code impresso no DAMDFE", false);
    Gerador.GravaGrupo("/infMDFeSupl");
}

// ---- processed manifest

namespace {
// Adapts the shared protocol functions to the manifest's tag names. Building from fields and
// reading from an answer both use it, so the two ways give the same element names.
constexpr NomesProtocoloDFe kNomesMDFe{"protMDFe", "chMDFe", "MDFe"};
}

// Builds the protMDFe text from the stored fields. Layout version and state are passed in because
// the two callers find them differently: MontaXML takes them from the manifest, GeraXML from
// VersaoLayout and the key.
std::string TProcMDFe::ProtocoloDosCampos(std::string_view versaoTexto, std::string_view UF) const {
    CamposProtocoloDFe c;
    c.versao = versaoTexto;
    c.tpAmb = tpAmb;
    c.verAplic = verAplic;
    c.chave = chMDFe;
    c.dhRecbto = dhRecbto;
    c.UF = UF;
    // A protocol read keeps the offset the authority wrote.
    c.fuso = dhRecbtoFuso;
    c.nProt = nProt;
    c.digVal = digVal;
    c.cStat = cStat;
    c.xMotivo = xMotivo;
    c.cMsg = cMsg;
    c.xMsg = xMsg;
    return ProtocoloDosCamposDFe(kNomesMDFe, c);
}

// Works from the texts if the caller has set them and from the files otherwise. It answers true
// once both parts are there and no alert was raised; on false the reason is in the alerts, unless
// both texts were blank and nothing more could be said.
bool TProcMDFe::GeraXML() {
    Gerador.ListaDeAlertas.clear();
    // One text being set is enough to leave the files unread, so a caller must supply both texts
    // or neither. The missing one is not fetched from disk, and the check further down reports it.
    if (TextoMDFe.empty() && TextoProtocolo.empty()) {
        std::string documento, protocolo;
        if (!LeArquivoDFe(ArquivoMDFe, documento))
            Gerador.GravaAlerta("XR04", "MDFe", "MDFe", "Arquivo não encontrado");
        // Takes the key from the manifest itself, from behind Id="MDFe up to the next quote, and
        // overwrites the field. The protocol found below is thus matched to the document read and
        // not to a key set earlier.
        chMDFe = std::string(EntreDFe(documento, "Id=\"MDFe", "\""));
        if (Apara(chMDFe).empty())
            Gerador.GravaAlerta("XR01", "ID/MDFe", "Numero da chave do MDFe",
                                "Nenhum valor informado");
        // Chooses where the protocol comes from. With no answer file it is built from the fields,
        // with a receipt answer alone it is taken from there, and with a situation answer it comes
        // from that one, even if the receipt file is named too.
        if (ArquivoRetornoRecibo.empty() && ArquivoRetornoSituacao.empty()) {
            if (!chMDFe.empty() || !nProt.empty())
                protocolo = ProtocoloDosCampos(VersaoLayout,
                                               ConverteCodigoEmUF(CodigoUFDaChave(chMDFe)));
            else
                Gerador.GravaAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO",
                                    "Arquivo não encontrado");
        } else if (ArquivoRetornoSituacao.empty()) {
            // Emptied first, so that a number from an earlier use cannot pass for one found in
            // this answer. The key goes along in the call because the answer to a batch may hold
            // protocols of several manifests.
            nProt.clear();
            std::string resposta;
            if (LeArquivoDFe(ArquivoRetornoRecibo, resposta))
                protocolo = ProtocoloDoReciboDFe(kNomesMDFe, resposta, chMDFe, nProt, Gerador);
            else
                Gerador.GravaAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
        } else {
            std::string resposta;
            // The situation answer concerns a single manifest, so no key is needed to pick the
            // protocol. This path does not touch nProt.
            if (LeArquivoDFe(ArquivoRetornoSituacao, resposta))
                protocolo = ProtocoloDaSituacaoDFe(kNomesMDFe, resposta, VersaoLayout);
            else
                Gerador.GravaAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
        }
        // Kept in the members, so a second call finds them filled and does not read the files
        // again. To process another pair of files with this object, both texts must be cleared
        // first.
        TextoMDFe = documento;
        TextoProtocolo = protocolo;
    }
    // One text without the other is no processed manifest: say so instead of answering true.
    if (TextoMDFe.empty() != TextoProtocolo.empty())
        Gerador.GravaAlerta(TextoMDFe.empty() ? "XR04" : "XR01",
                            TextoMDFe.empty() ? "MDFe" : "PROTOCOLO/MDFe",
                            TextoMDFe.empty() ? "MDFe" : "Numero do protocolo",
                            "Nenhum valor informado");
    if (!Gerador.ListaDeAlertas.empty() || TextoMDFe.empty())
        return false;
    // Takes what lies between the two marks, without the marks, which are put back below. An XML
    // declaration or an enclosing mdfeProc falls away, so a manifest already processed can be
    // given a new envelope. The result is a view into TextoMDFe, which must stay unchanged until
    // it has been copied.
    std::string_view corpo = EntreDFe(TextoMDFe, "<MDFe xmlns", "</MDFe>");
    if (corpo.empty()) {
        Gerador.GravaAlerta("XR04", "MDFe", "MDFe", "Conteúdo inválido");
        return false;
    }
    // Assembled as plain text instead of through GravaGrupo. The signed part is copied character
    // by character; writing it anew could alter spacing or escapes and break its signature.
    std::string& x = Gerador.ArquivoFormatoXML;
    x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    x += "<mdfeProc versao=\"" + VersaoLayout + "\" xmlns=\"" + std::string(kNamespaceMDFe) + "\">";
    x += "<MDFe xmlns";
    x += corpo;
    x += "</MDFe>";
    x += TextoProtocolo;
    x += "</mdfeProc>";
    return true;
}

}  // namespace zx::fiscal::mdfe
