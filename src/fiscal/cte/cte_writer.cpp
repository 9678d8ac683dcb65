/*
 * Turns a TCTe held in memory into its CT-e XML, or CT-e OS XML for model 67, by feeding groups
 * and fields to one shared TGerador. MontaXML drives it: it resets the generator, fixes the
 * version, the model flag and the access key, then calls the Gera methods in document order. Those
 * methods read the V_, VersaoDF, OS_ and Chave it set, so they depend on it having run that far.
 * Content problems do not stop the writing; they pile up as alerts, and MontaXML returns false
 * when there are some. The document is changed on the way: key fields, default countries, the
 * autXML list and the signature reference are written back into it.
 */
#include "fiscal/cte/cte_writer.h"

#include <cstdio>

#include "fiscal/cte/cte.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {

namespace {

// The country code that counts as Brazilian here. GeraParte also stores it in a party's address
// whose country is 0.
constexpr int kBrasil = 1058;
// Takes the place of the name of rem, exped, receb and dest in homologation. At 58 characters it
// fits the 60 allowed for xName's field; a longer text would raise a size alert on each of them.
constexpr std::string_view kHomologacao =
    "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const std::string kInvalido = "Conteúdo inválido";

// An unset version, 0 or less, is written as version 2; other values are kept, always with 2 as
// the number of decimals.
std::string FormataVersao(double versao) {
    return FormataDouble(versao > 0 ? versao : 2.0, 2);
}

// Builds the field ID from the last three digits of n, padded with zeros: 63 gives #063 and 178
// gives #178. A number of 1000 or more would lose its leading digits.
std::string Id3(int n) {
    return {'#', static_cast<char>('0' + n / 100 % 10), static_cast<char>('0' + n / 10 % 10),
            static_cast<char>('0' + n % 10)};
}

}  // namespace

// One party group of the family: its tag, IDs and which optional rows it has.
struct TDescricaoParte {
    // This and grupoEndereco are views: the text they point to must outlive the description. The
    // callers here pass string literals.
    std::string_view grupo;
    // The address fields take their IDs from idEnder and need no entries of their own. A 0 marks a
    // row the party does not have, but the row is left out because its pointer is null, not
    // because of the 0.
    int idGrupo, idCNPJ, idCPF, idIE, idNome, idFant, idFone, idISUF, idEnder, idEmail;
    std::string_view grupoEndereco;
    bool homologacao;  // xNome replaced in homologation
    // Borrowed from the document and never owned. Only xFant and ISUF may be null, which drops
    // their row; GeraParte dereferences the other five without a test.
    const std::string *CNPJCPF, *IE, *xNome, *xFant, *fone, *ISUF, *email;
    // Not const, unlike the other pointers, because GeraParte fills in a missing country through
    // it.
    TEndereco* ender;
    const TTomadorCTe* toma;  // toma4 only
};

// Uses the version stored in the document, whereas TCTeW::VersaoAtributo uses the one the writer
// chose, and the two can differ.
std::string TInfCTe::TextoVersao() const {
    return "versao=\"" + FormataVersao(versao) + "\"";
}

// Gives HH:MM:SS, eight characters, as the time fields of Entrega demand with their minimum and
// maximum of 8. For example, 7:05 in the morning becomes 07:05:00.
std::string HoraLonga(TDateTime hora) {
    PartesDataHora p = DecodificaDataHora(hora);
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", p.hora, p.minuto, p.segundo);
    return b;
}

// Keeps a pointer and no copy, so the document must outlive the writer, and what MontaXML changes
// is seen by the document's owner.
TCTeW::TCTeW(TCTe& cte) : CTe(&cte) {
    Gerador.TagsForaDoCaminho = "|?xml version|CTe xmlns|infCTe versao|obsCont|obsFisco|";
}

// Called once the list has been written: nothing is cut off, the excess only raises an alert. The
// maximum itself is accepted, so 25 infPercurso pass and 26 are reported. When textoMaximo is
// given it replaces the number in the message.
void TCTeW::Limite(size_t quantidade, size_t maximo, std::string_view id, std::string_view tag,
                   std::string_view descricao, std::string_view textoMaximo) {
    if (quantidade > maximo)
        Gerador.GravaAlerta(id, tag, descricao,
                            "Número de ocorrências maior que o máximo permitido - Máximo " +
                                (textoMaximo.empty() ? std::to_string(maximo)
                                                     : std::string(textoMaximo)));
}

// Reports a value that was written but failed its check. The field stays in the XML, so the caller
// sees both the bad value and the alert.
void TCTeW::Invalido(std::string_view id, std::string_view tag, std::string_view descricao) {
    Gerador.GravaAlerta(id, tag, descricao, kInvalido);
}

// Writes an access key as its 44 digits, whatever punctuation it came with, and then checks it as
// a key. The field's size check and the key check are separate alerts, with a description for
// each.
void TCTeW::Chave44(TdfeFormatoCampo tipo, std::string_view id, std::string_view tag,
                    std::string_view valor, int ocorrencias, std::string_view descricao,
                    std::string_view descricaoAlerta) {
    // Keys mostly come as bare digits: no copy then.
    std::string limpo;
    // The view refers either to the caller's text or to limpo. That is why limpo is declared
    // outside the if: it has to live until the last use of the view.
    std::string_view digitos = valor;
    if (!ContemSoDigitos(valor)) {
        limpo = SoDigitos(valor);
        digitos = limpo;
    }
    Gerador.GravaCampo(tipo, id, tag, 44, 44, ocorrencias, digitos, descricao);
    // An empty key is not reported as invalid here; whether it may be missing is for the
    // ocorrencias argument to say.
    if (!digitos.empty() && !ValidaChaveAcesso(digitos))
        Invalido(id, tag, descricaoAlerta);
}

// Writes a state registration either as digits or as the word ISENTO. The minimum size and the
// occurrences given by the caller hold for the digit form only; an empty ufValidar turns the state
// check off.
void TCTeW::GeraIE(std::string_view id, std::string_view IE, int minimo, int ocorrenciasDigitos,
                   std::string_view ufValidar) {
    // ISENTO holds no digits, so reducing it with SoDigitos would leave an empty field; it is
    // passed on as text instead. Other values lose their punctuation: 123.456-7 becomes 1234567.
    if (Apara(IE) != "ISENTO")
        Gerador.GravaCampo(fcTexto, id, "IE", minimo, 14, ocorrenciasDigitos, SoDigitos(IE),
                           "Inscrição Estadual");
    else
        Gerador.GravaCampo(fcTexto, id, "IE", 0, 14, 1, IE, "Inscrição Estadual");
    // The check runs only when the state is known, the option is on and there is something to
    // check, so an optional registration left blank raises no alert. It is given the text as it
    // came, not the digits.
    if (!ufValidar.empty() && Opcoes.ValidarInscricoes && !Apara(IE).empty() &&
        !ValidaInscricaoEstadual(IE, ufValidar))
        Invalido(id, "IE", "Inscrição Estadual");
}

// The time zone is worked out from the issuer's state in ide.cUF together with the offset text
// kept with the date, so a wrong cUF can affect each date written through here.
std::string TCTeW::DataHoraComFuso(TDateTime momento, const std::string& fusoLido) const {
    return DataHoraXMLDaUF(momento, ConverteCodigoEmUF(CTe->ide.cUF), fusoLido);
}

// The attribute for the layout really being written. It relies on V_, so it must not be called
// before MontaXML has set it; the opening tags of the wrapper, CTeOS and infCte share this one
// text.
std::string TCTeW::VersaoAtributo() const {
    return "versao=\"" + FormataVersao(V_) + "\"";
}

// Builds the whole XML into Gerador.ArquivoFormatoXML and returns true when there were no alerts.
// On false the XML is still there, complete, with the reasons in ListaDeAlertas.
bool TCTeW::MontaXML() {
    TCTe& c = *CTe;
    // The generator is a member and keeps its state between calls. Without these resets a second
    // call would append to the first document and report its alerts again.
    Gerador.ListaDeAlertas.clear();
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.CaminhoDeTags.clear();
    Gerador.Opcoes.NivelIdentacao = 0;
    // Room for a usual document up front spares repeated growth while the fields are appended. A
    // buffer that has already grown past this is left alone.
    if (Gerador.ArquivoFormatoXML.capacity() < 8192)
        Gerador.ArquivoFormatoXML.reserve(8192);

    // A carrier's 4.00 document read here is written in the layout this writer knows.
    V_ = NumeroVersaoCTeEscrita(c.infCTe.versao);
    VersaoDF = VersaoCTeEscrita(c.infCTe.versao);
    // Chosen once from the model and read by the Gera methods to pick the tags and fields of the
    // CT-e OS. Any model other than 67 is written as an ordinary CT-e.
    OS_ = c.ide.mod == 67;

    // The key wants the emission type as a number, so the first character of its XML code is
    // converted: "5" becomes 5. A type with no code gives 0 rather than reading past an empty
    // text.
    std::string_view codEmis = TipoEmissaoParaTexto(c.ide.tpEmis);
    int tpEmis = codEmis.empty() ? 0 : codEmis[0] - '0';
    // The key is always rebuilt from the document's fields; an Id already stored is overwritten.
    // Changing the state, CNPJ, model, series, number, emission type, code or date therefore
    // changes the Id on the next call.
    Chave = MontaChaveAcesso(c.ide.cUF, c.emit.CNPJ, c.ide.mod, c.ide.serie, c.ide.nCT, tpEmis,
                             c.ide.cCT, c.ide.dhEmi);
    c.infCTe.Id = "CTe" + Chave;
    // The check digit and the numeric code are read back from the finished key, so that ide and
    // the Id cannot disagree. This has to come before GeraIde, which writes both.
    c.ide.cDV = DigitoDaChave(Chave);
    c.ide.cCT = CodigoNumericoDaChave(Chave);

    const std::string versao = VersaoAtributo();
    const std::string xmlns = "xmlns=\"" + std::string(kNamespaceCTe) + "\"";
    // A protocol number that is not blank turns the output into the processed form: an outer
    // cteProc or cteOSProc holding the document followed by its protocol. The same flag decides
    // the closing part at the end, so the tags stay paired.
    const bool comProtocolo = !Apara(c.procCTe.nProt).empty();
    if (comProtocolo)
        Gerador.GravaGrupo((OS_ ? "cteOSProc " : "cteProc ") + versao + " " + xmlns, "");
    // The root of the OS carries the version itself; that of the ordinary CT-e does not, and only
    // its infCte shows it.
    if (OS_)
        Gerador.GravaGrupo("CTeOS " + xmlns + " " + versao, "");
    else
        Gerador.GravaGrupo("CTe " + xmlns, "");
    Gerador.GravaGrupo("infCte " + versao + " Id=\"" + EscapaXML(c.infCTe.Id) + "\"", "#001");

    GeraIde();
    GeraCompl();
    GeraEmit();
    if (OS_) {
        // The taker of an OS is described like any other party, but its name is never replaced in
        // homologation, and it has no SUFRAMA row.
        TDescricaoParte d{"toma", 63, 64, 65, 67, 68, 69, 70, 0, 71, 82, "enderToma", false,
                          &c.toma.CNPJCPF, &c.toma.IE, &c.toma.xNome, &c.toma.xFant,
                          &c.toma.fone, nullptr, &c.toma.email, &c.toma.enderToma, nullptr};
        // A taker with neither registration nor name is left out entirely; a tax number alone does
        // not bring the group in.
        if (!Apara(c.toma.IE).empty() || !Apara(c.toma.xNome).empty())
            GeraParte(d);
    } else {
        TDescricaoParte rem{"rem", 112, 113, 114, 115, 116, 117, 118, 0, 119, 130, "enderReme",
                            true, &c.rem.CNPJCPF, &c.rem.IE, &c.rem.xNome, &c.rem.xFant,
                            &c.rem.fone, nullptr, &c.rem.email, &c.rem.enderReme, nullptr};
        TDescricaoParte exped{"exped", 142, 143, 144, 145, 146, 0, 147, 0, 148, 159, "enderExped",
                              true, &c.exped.CNPJCPF, &c.exped.IE, &c.exped.xNome, nullptr,
                              &c.exped.fone, nullptr, &c.exped.email, &c.exped.enderExped,
                              nullptr};
        TDescricaoParte receb{"receb", 160, 161, 162, 163, 164, 0, 165, 0, 166, 177, "enderReceb",
                              true, &c.receb.CNPJCPF, &c.receb.IE, &c.receb.xNome, nullptr,
                              &c.receb.fone, nullptr, &c.receb.email, &c.receb.enderReceb,
                              nullptr};
        TDescricaoParte dest{"dest", 178, 179, 180, 181, 182, 0, 183, 184, 185, 196, "enderDest",
                             true, &c.dest.CNPJCPF, &c.dest.IE, &c.dest.xNome, nullptr,
                             &c.dest.fone, &c.dest.ISUF, &c.dest.email, &c.dest.enderDest,
                             nullptr};
        // The loop fixes the order of the four parties in the XML. Each is optional and appears
        // once it has a tax number or a name, so a foreign party known only by name is still
        // written.
        for (const TDescricaoParte* d : {&rem, &exped, &receb, &dest})
            if (!Apara(*d->CNPJCPF).empty() || !Apara(*d->xNome).empty())
                GeraParte(*d);
    }
    GeraVPrest();
    GeraImp();
    // One body per kind of CT-e: normal and substitute share the same one, while complement and
    // annulment have their own.
    if (c.ide.tpCTe == tcNormal || c.ide.tpCTe == tcSubstituto)
        GeraInfCTeNorm();
    else if (c.ide.tpCTe == tcComplemento)
        GeraInfCteComp();
    else if (c.ide.tpCTe == tcAnulacao)
        GeraInfCteAnu();
    GeraAutXML();
    // The group of the technical contact belongs to layout 3.00 here; for any other VersaoDF it is
    // not written even when its fields are filled.
    if (VersaoDF == ve300)
        GeraInfRespTec();
    Gerador.GravaGrupo("/infCte");

    // Written after infCte is closed. The signature refers to infCte by its Id, so this supplement
    // lies outside what is signed.
    if (!c.infCTeSupl.qrCodCTe.empty())
        GeraInfCTeSupl();

    const TSignature& s = c.signature;
    // Three outcomes are possible, not two: with all three values the signature is full, with none
    // it is empty, and with one or two it is neither. A half-filled signature is therefore written
    // only under taSempre.
    bool cheia = !Apara(s.DigestValue).empty() && !Apara(s.SignatureValue).empty() &&
                 !Apara(s.X509Certificate).empty();
    bool vazia = Apara(s.DigestValue).empty() && Apara(s.SignatureValue).empty() &&
                 Apara(s.X509Certificate).empty();
    bool assina = Opcoes.GerarTagAssinatura == taSempre ||
                  (Opcoes.GerarTagAssinatura == taSomenteSeAssinada && cheia) ||
                  (Opcoes.GerarTagAssinatura == taSomenteParaNaoAssinada && vazia);
    if (assina) {
        // The reference must equal the Id attribute of infCte. SoDigitos drops the CTe prefix and
        // it is put back, giving #CTe followed by the digits of the key.
        c.signature.URI = "#CTe" + SoDigitos(c.infCTe.Id);
        // The signature has a generator of its own; its indentation follows this one so the
        // inserted text matches the rest.
        c.signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        c.signature.MontaXML();
        Gerador.GravaTexto(c.signature.Gerador.ArquivoFormatoXML);
    }
    Gerador.GravaGrupo(OS_ ? "/CTeOS" : "/CTe");
    if (comProtocolo) {
        // The protocol stands beside the document inside the wrapper, which is why it comes after
        // the closing CTe or CTeOS tag and before that of the wrapper.
        Gerador.GravaTexto(c.procCTe.ProtocoloDosCampos(FormataVersao(V_),
                                                        ConverteCodigoEmUF(c.ide.cUF)));
        Gerador.GravaGrupo(OS_ ? "/cteOSProc" : "/cteProc");
    }
    Gerador.ConcluiLayoutTXT(c.infCTe.Id);
    return Gerador.ListaDeAlertas.empty();
}

// Writes the identification group. Values are written first and checked afterwards, so a wrong
// code shows up in the XML as well as in the alerts. The fields depend on the layout version and
// on whether the document is an OS.
void TCTeW::GeraIde() {
    TIde& i = CTe->ide;
    TGerador& g = Gerador;
    const bool m57 = !OS_;
    g.GravaGrupo("ide", "#004");
    g.GravaCampo(fcInteiro, "#005", "cUF", 2, 2, 1, i.cUF, "Código do UF (Unidade da Federação)");
    if (!ValidaCodigoUF(i.cUF))
        Invalido("#005", "cUF", "Código do UF (Unidade da Federação)");
    // The code is padded to its fixed eight positions: 1234 is written as 00001234. As an integer
    // field it would lose the zeros that the key contains.
    g.GravaCampo(fcTexto, "#006", "cCT", 8, 8, 1, NumeroComZeros(i.cCT, 8),
                 "Número da Nota Fiscal Eletrônica");
    g.GravaCampo(fcInteiro, "#007", "CFOP", 4, 4, 1, i.CFOP, "CFOP");
    g.GravaCampo(fcTexto, "#008", "natOp", 1, 60, 1, i.natOp, "Descrição da Natureza da Operação");
    // The form of payment exists only in layout 2.00, hence the exact comparison; 2.0 has an exact
    // binary form, so the equality is reliable.
    if (V_ == 2.0)
        g.GravaCampo(fcTexto, "#009", "forPag", 1, 1, 1, FormaPagamentoCTeParaTexto(i.forPag),
                     "Indicador da forma de pagamento");
    g.GravaCampo(fcInteiro, "#010", "mod", 2, 2, 1, i.mod, "Modelo");
    g.GravaCampo(fcInteiro, "#011", "serie", 1, 3, 1, i.serie, "Série do Documento Fiscal");
    g.GravaCampo(fcInteiro, "#012", "nCT", 1, 9, 1, i.nCT, "Número do Documento Fiscal");
    // From 3.00 on the date carries its time zone, which makes 25 characters, as in
    // 2020-01-31T08:00:00-03:00. Before that it is the bare 19 characters without the offset.
    if (V_ >= 3.0)
        g.GravaCampo(fcTexto, "#013", "dhEmi", 25, 25, 1, DataHoraComFuso(i.dhEmi, i.dhEmiFuso),
                     "Data de emissão");
    else
        g.GravaCampo(fcDataHora, "#013", "dhEmi", 19, 19, 1, i.dhEmi, "Data de emissão");
    g.GravaCampo(fcTexto, "#014", "tpImp", 1, 1, 1, TipoImpressaoParaTexto(i.tpImp),
                 "Formato de Impressão do Documento Auxiliar");
    g.GravaCampo(fcTexto, "#015", "tpEmis", 1, 1, 1, TipoEmissaoParaTexto(i.tpEmis),
                 "Forma de Emissão do DF-e");
    g.GravaCampo(fcInteiro, "#016", "cDV", 1, 1, 1, i.cDV, "Digito Verificador");
    g.GravaCampo(fcTexto, "#017", "tpAmb", 1, 1, 1, TipoAmbienteParaTexto(i.tpAmb),
                 "Identificação do Ambiente");
    g.GravaCampo(fcTexto, "#018", "tpCTe", 1, 1, 1, TipoCTeParaTexto(i.tpCTe),
                 "Tipo do Conhecimento");
    g.GravaCampo(fcTexto, "#019", "procEmi", 1, 1, 1, ProcessoEmissaoParaTexto(i.procEmi),
                 "Processo de emissão do DF-e");
    g.GravaCampo(fcTexto, "#020", "verProc", 1, 20, 1, i.verProc,
                 "Versão do Processo de emissão do DF-e");
    // Present only to say yes: for no, the tag is omitted rather than written with another value.
    if (m57 && V_ >= 3.0 && i.indGlobalizado == iuzSim)
        g.GravaCampo(fcTexto, "#020", "indGlobalizado", 1, 1, 0, "1",
                     "Indicador de CT-e Globalizado");
    if (V_ < 3.0)
        Chave44(fcTexto, "#021", "refCTE", i.refCTE, 0, "Chave de acesso do CT-e referenciado",
                "Chave de acesso do CT-e referenciado");
    const char* kMunEmit = "Código do Município onde o CT-e está sendo emitido";
    g.GravaCampo(fcInteiro, "#022", "cMunEnv", 7, 7, 1, i.cMunEnv, kMunEmit);
    if (!ValidaCodigoMunicipio(i.cMunEnv))
        Invalido("#022", "cMunEnv", kMunEmit);
    g.GravaCampo(fcTexto, "#023", "xMunEnv", 2, 60, 1, i.xMunEnv, "Nome do Município");
    g.GravaCampo(fcTexto, "#024", "UFEnv", 2, 2, 1, i.UFEnv, "Sigla da UF");
    if (!ValidaSiglaUF(i.UFEnv))
        Invalido("#024", "UFEnv", "Sigla da UF");
    g.GravaCampo(fcTexto, "#025", "modal", 2, 2, 1, ModalParaTexto(i.modal), "Tipo de Modal");
    g.GravaCampo(fcTexto, "#026", "tpServ", 1, 1, 1, TipoServicoCTeParaTexto(i.tpServ),
                 "Tipo do Serviço");
    if (OS_ && V_ >= 3.0)
        g.GravaCampo(fcTexto, "#035", "indIEToma", 1, 1, 1,
                     IndicadorIEDestinatarioParaTexto(i.indIEToma), "Indicador de I.E. do tomador");
    // The start and end places are mandatory in the ordinary CT-e and optional in the OS. For the
    // same reason their codes and states are validated only in the first case, where a blank is an
    // error.
    int occ = m57 ? 1 : 0;
    g.GravaCampo(fcInteiro, "#027", "cMunIni", 7, 7, occ, i.cMunIni, kMunEmit);
    g.GravaCampo(fcTexto, "#028", "xMunIni", 2, 60, occ, i.xMunIni, "Nome do Município");
    g.GravaCampo(fcTexto, "#029", "UFIni", 2, 2, occ, i.UFIni, "Sigla da UF");
    g.GravaCampo(fcInteiro, "#030", "cMunFim", 7, 7, occ, i.cMunFim, kMunEmit);
    g.GravaCampo(fcTexto, "#031", "xMunFim", 2, 60, occ, i.xMunFim, "Nome do Município");
    g.GravaCampo(fcTexto, "#032", "UFFim", 2, 2, occ, i.UFFim, "Sigla da UF");
    if (m57) {
        if (!ValidaCodigoMunicipio(i.cMunIni))
            Invalido("#027", "cMunIni", kMunEmit);
        if (!ValidaSiglaUF(i.UFIni))
            Invalido("#029", "UFIni", "Sigla da UF");
        if (!ValidaCodigoMunicipio(i.cMunFim))
            Invalido("#030", "cMunFim", kMunEmit);
        if (!ValidaSiglaUF(i.UFFim))
            Invalido("#032", "UFFim", "Sigla da UF");
        g.GravaCampo(fcTexto, "#033", "retira", 1, 1, 1, RetiraCTeParaTexto(i.retira),
                     "Recebedor retira na Filial?");
        g.GravaCampo(fcTexto, "#034", "xDetRetira", 1, 160, 0, i.xDetRetira,
                     "Detalhes da Retirada");
        if (V_ >= 3.0)
            g.GravaCampo(fcTexto, "#035", "indIEToma", 1, 1, 1,
                         IndicadorIEDestinatarioParaTexto(i.indIEToma),
                         "Indicador de I.E. do tomador");
        // With no name in toma4 the taker is given by a code alone. The group is called toma03
        // before layout 3.00 and toma3 from there on, and the closing tag has to make the same
        // choice.
        if (Apara(i.toma4.xNome).empty()) {
            g.GravaGrupo(V_ >= 3.0 ? "toma3" : "toma03", "#035");
            g.GravaCampo(fcTexto, "#036", "toma", 1, 1, 1, TomadorCTeParaTexto(i.toma03.toma),
                         "Tomador do Serviço");
            g.GravaGrupo(V_ >= 3.0 ? "/toma3" : "/toma03");
        }
        if (!Apara(i.toma4.IE).empty() || !Apara(i.toma4.xNome).empty())
            GeraToma4();
    } else {
        // The states crossed on the way are written only for the OS, one group for each state in
        // the order of the list.
        for (const TinfPercursoCollectionItem& p : i.infPercurso) {
            g.GravaGrupo("infPercurso", "#023");
            g.GravaCampo(fcTexto, "#024", "UFPer", 2, 2, 1, p.UFPer,
                         "Sigla da UF do percurso do veículo");
            g.GravaGrupo("/infPercurso");
        }
        Limite(i.infPercurso.Count(), 25, "#023", "infPercurso", "");
    }
    // The moment and the reason of the contingency are written for this emission type only. The
    // reason is then mandatory, with 15 to 256 characters; the date follows the same version rule
    // as dhEmi.
    if (i.tpEmis == teFSDA) {
        if (V_ >= 3.0)
            g.GravaCampo(fcTexto, "#057", "dhCont", 25, 25, 1,
                         DataHoraComFuso(i.dhCont, i.dhContFuso),
                         "Data e Hora de entrada em contingencia");
        else
            g.GravaCampo(fcDataHora, "#057", "dhCont", 19, 19, 1, i.dhCont,
                         "Data e Hora de entrada em contingencia");
        g.GravaCampo(fcTexto, "#058", "xJust", 15, 256, 1, i.xJust,
                     "Justificativa de entrada em contingencia");
    }
    g.GravaGrupo("/ide");
}

// Describes the taker that is spelled out in full and hands it to GeraParte. It is the one
// description that sets the toma pointer, which adds the role code; the group has ID 37, so that
// field gets #038.
void TCTeW::GeraToma4() {
    TToma4& t = CTe->ide.toma4;
    TDescricaoParte d{"toma4", 37, 39, 40, 41, 42, 43, 44, 0, 45, 56, "enderToma", false,
                      &t.CNPJCPF, &t.IE, &t.xNome, &t.xFant, &t.fone, nullptr, &t.email,
                      &t.enderToma, &t.toma};
    GeraParte(d);
}

// Writes any party from its description, so that the taker, sender, dispatcher, receiver and
// recipient share one set of rules. A change here affects all of them, in the ordinary CT-e and in
// the OS.
void TCTeW::GeraParte(const TDescricaoParte& d) {
    TGerador& g = Gerador;
    g.GravaGrupo(d.grupo, Id3(d.idGrupo));
    if (d.toma)
        g.GravaCampo(fcTexto, Id3(d.idGrupo + 1), "toma", 1, 1, 1, TomadorCTeParaTexto(*d.toma),
                     "Tomador do Serviço");
    TEndereco& e = *d.ender;
    // The default is stored in the document, not in a copy. The choice below and GeraEndereco then
    // see the same country, and cPais is written filled in.
    if (e.cPais == 0)
        e.cPais = kBrasil;
    // A Brazilian party is identified by CNPJ or CPF. For any other country a fixed CNPJ is
    // written and the party's own number in CNPJCPF is ignored.
    if (e.cPais == kBrasil)
        g.GravaCampoCNPJCPF(Id3(d.idCNPJ), Id3(d.idCPF), *d.CNPJCPF, true, true);
    else
        g.GravaCampo(fcTexto, Id3(d.idCNPJ), "CNPJ", 0, 14, 1, "00000000000000", "CNPJ(MF)");
    // Minimum 0 and occurrences 0 make the registration optional for a party, unlike the issuer's.
    // The state of the party's own address is the one it is checked against.
    GeraIE(Id3(d.idIE), *d.IE, 0, 0, e.UF);
    // Both conditions are needed: the description must ask for the replacement and the document
    // must be in the homologation environment. The name in the document itself is not touched.
    bool homologacao = d.homologacao && CTe->ide.tpAmb == taHomologacao;
    g.GravaCampo(fcTexto, Id3(d.idNome), "xNome", 2, 60, 1,
                 homologacao ? std::string(kHomologacao) : *d.xNome, "Razão Social ou Nome");
    if (d.xFant)
        g.GravaCampo(fcTexto, Id3(d.idFant), "xFant", 2, 60, 0, *d.xFant, "Nome de Fantasia");
    g.GravaCampo(fcTexto, Id3(d.idFone), "fone", 7, 12, 0, SoDigitos(*d.fone), "Telefone");
    if (d.ISUF) {
        g.GravaCampo(fcTexto, Id3(d.idISUF), "ISUF", 8, 9, 0, *d.ISUF, "Inscrição na SUFRAMA");
        if (Opcoes.ValidarInscricoes && !Apara(*d.ISUF).empty() && !ValidaInscricaoSuframa(*d.ISUF))
            Invalido(Id3(d.idISUF), "ISUF", "Inscrição na SUFRAMA");
    }
    // The address rows are numbered straight after their group: for toma4 the group is #045, the
    // rows run from #046 to #055, and the e-mail follows as #056. New rows would shift into the
    // e-mail's number.
    GeraEndereco(e, d.idEnder + 1, d.grupoEndereco, Id3(d.idEnder));
    g.GravaCampo(fcTexto, Id3(d.idEmail), "email", 1, 60, 0, *d.email, "Endereço de Email");
    g.GravaGrupo("/" + std::string(d.grupo));
}

// Writes an address under the group name given. The municipality and state are worked on in local
// copies, so neither the foreign values nor the lookups below reach the document.
void TCTeW::GeraEndereco(TEndereco& e, int id, std::string_view grupo, std::string_view idGrupo) {
    TGerador& g = Gerador;
    int cMun = e.cMun;
    std::string xMun = e.xMun, UF = e.UF;
    bool brasileiro = e.cPais == kBrasil || e.cPais == 0;
    // An address abroad gets the fixed municipality code, name and state for foreign places,
    // whatever the document holds. Street, postal code and country are still its own.
    if (!brasileiro) {
        cMun = kCodigoMunicipioExterior;
        xMun = kNomeMunicipioExterior;
        UF = kUFExterior;
    }
    // Completes whichever of code and name is missing from the other, using the municipality
    // files. When both are given neither is corrected, and foreign addresses are left out because
    // they are not in such a list.
    if (Opcoes.NormatizarMunicipios) {
        if (cMun == 0 && xMun != kNomeMunicipioExterior)
            cMun = CodigoMunicipioPorNome(xMun, UF, Opcoes.PathArquivoMunicipios);
        else if (xMun.empty() && cMun != kCodigoMunicipioExterior)
            xMun = NomeMunicipioPorCodigo(UF, cMun, Opcoes.PathArquivoMunicipios);
    }
    g.GravaGrupo(grupo, idGrupo);
    g.GravaCampo(fcTexto, Id3(id), "xLgr", 2, 255, 1, e.xLgr, "Logradouro");
    g.GravaCampo(fcTexto, Id3(id + 1), "nro", 1, 60, 1,
                 AjustaNumeroEndereco(Opcoes.AjustarTagNro, e.nro), "Número");
    g.GravaCampo(fcTexto, Id3(id + 2), "xCpl", 1, 60, 0, e.xCpl, "Complemento (Endereço)");
    g.GravaCampo(fcTexto, Id3(id + 3), "xBairro", 2, 60, 1, e.xBairro, "Bairro");
    g.GravaCampo(fcInteiro, Id3(id + 4), "cMun", 7, 7, 1, cMun, "Código do Município");
    // A foreign address is judged by the code it is written with.
    if (!ValidaCodigoMunicipio(brasileiro ? e.cMun : cMun))
        Invalido(Id3(id + 4), "cMun", "Código do Município");
    g.GravaCampo(fcTexto, Id3(id + 5), "xMun", 2, 60, 1, xMun, "Nome do Município");
    g.GravaCampo(fcInteiro, Id3(id + 6), "CEP", 8, 8, 0, e.CEP, "CEP");
    g.GravaCampo(fcTexto, Id3(id + 7), "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!ValidaSiglaUF(UF))
        Invalido(Id3(id + 7), "UF", "Sigla da UF");
    g.GravaCampo(fcInteiro, Id3(id + 8), "cPais", 4, 4, 0, e.cPais, "Código do País");
    g.GravaCampo(fcTexto, Id3(id + 9), "xPais", 2, 60, 0, e.xPais, "Nome do País");
    g.GravaGrupo("/" + std::string(grupo));
}

void TCTeW::GeraCompl() {
    TCompl& c = CTe->compl_;
    const TFluxo& f = c.fluxo;
    // Delivery needs both its date type and its hour type; with just one of them the whole Entrega
    // group is treated as not informed.
    bool semEntrega = c.Entrega.TipoData == tdNaoInformado || c.Entrega.TipoHora == thNaoInformado;
    bool vazio = Apara(c.xCaracAd).empty() && Apara(c.xCaracSer).empty() &&
                 Apara(c.xEmi).empty() && Apara(f.xOrig).empty() && Apara(f.xDest).empty() &&
                 Apara(f.xRota).empty() && f.pass.empty() && Apara(c.xObs).empty() &&
                 c.ObsCont.empty() && c.ObsFisco.empty();
    // These fields are never written for the OS, so they must not count there: otherwise an OS
    // with only origCalc filled would get a compl group with nothing inside.
    if (!OS_)
        vazio = vazio && Apara(c.origCalc).empty() && Apara(c.destCalc).empty() && semEntrega;
    if (vazio)
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("compl", "#059");
    g.GravaCampo(fcTexto, "#060", "xCaracAd", 1, 15, 0, c.xCaracAd,
                 "Caracteristica adicional do transporte");
    g.GravaCampo(fcTexto, "#061", "xCaracSer", 1, 30, 0, c.xCaracSer,
                 "Caracteristica adicional do serviço");
    g.GravaCampo(fcTexto, "#062", "xEmi", 1, 20, 0, c.xEmi, "Funcionário emissor do CTe");
    GeraFluxo();
    if (!OS_) {
        if (!semEntrega)
            GeraEntrega();
        g.GravaCampo(fcTexto, "#088", "origCalc", 2, 40, 0, c.origCalc,
                     "Município origem para efeito de cálculo do frete");
        g.GravaCampo(fcTexto, "#089", "destCalc", 2, 40, 0, c.destCalc,
                     "Município destino para efeito de cálculo do frete");
    }
    g.GravaCampo(fcTexto, "#090", "xObs", 1, 2000, 0, c.xObs, "Observações Gerais");
    // The taxpayer's remarks come first and those for the tax authority second; the flag selects
    // the list.
    GeraObs(false);
    GeraObs(true);
    g.GravaGrupo("/compl");
}

void TCTeW::GeraFluxo() {
    const TFluxo& f = CTe->compl_.fluxo;
    // Tested again although GeraCompl has looked at the same fields: compl may have been opened
    // for another reason, such as a remark, and the flow would then be an empty group.
    if (Apara(f.xOrig).empty() && Apara(f.xDest).empty() && Apara(f.xRota).empty() &&
        f.pass.empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("fluxo", "#063");
    g.GravaCampo(fcTexto, "#064", "xOrig", 1, 60, 0, f.xOrig, "Sigla ou código interno de Origem");
    for (const TPassCollectionItem& p : f.pass) {
        g.GravaGrupo("pass", "#065");
        g.GravaCampo(fcTexto, "#066", "xPass", 1, 15, 1, p.xPass,
                     "Sigla ou código interno da Passagem");
        g.GravaGrupo("/pass");
    }
    Limite(f.pass.Count(), 990, "#065", "pass", "Passagens");
    g.GravaCampo(fcTexto, "#067", "xDest", 1, 60, 0, f.xDest, "Sigla ou código interno do Destino");
    g.GravaCampo(fcTexto, "#068", "xRota", 1, 10, 0, f.xRota, "Código da Rota de Entrega");
    g.GravaGrupo("/fluxo");
}

// GeraCompl calls this only when both types are informed, so a date part and an hour part are
// expected. The two switches are independent, and their combinations are free.
void TCTeW::GeraEntrega() {
    const TEntrega& e = CTe->compl_.Entrega;
    TGerador& g = Gerador;
    const char* kTpPer = "Tipo de data/período programado para entrega";
    const char* kTpHor = "Tipo de hora para entrega";
    g.GravaGrupo("Entrega", "#069");
    switch (e.TipoData) {
        case tdSemData:
            g.GravaGrupo("semData", "#070");
            g.GravaCampo(fcTexto, "#071", "tpPer", 1, 1, 1, TipoPeriodoCTeParaTexto(e.semData.tpPer),
                         kTpPer);
            g.GravaGrupo("/semData");
            break;
        // On, until and from a date share one group with a single date; tpPer inside it tells the
        // three apart.
        case tdNaData:
        case tdAteData:
        case tdApartirData:
            g.GravaGrupo("comData", "#072");
            g.GravaCampo(fcTexto, "#073", "tpPer", 1, 1, 1, TipoPeriodoCTeParaTexto(e.comData.tpPer),
                         kTpPer);
            g.GravaCampo(fcData, "#074", "dProg", 10, 10, 1, e.comData.dProg, "Data programada");
            g.GravaGrupo("/comData");
            break;
        case tdNoPeriodo:
            g.GravaGrupo("noPeriodo", "#075");
            g.GravaCampo(fcTexto, "#076", "tpPer", 1, 1, 1,
                         TipoPeriodoCTeParaTexto(e.noPeriodo.tpPer), kTpPer);
            g.GravaCampo(fcData, "#077", "dIni", 10, 10, 1, e.noPeriodo.dIni, "Data inicial");
            g.GravaCampo(fcData, "#078", "dFim", 10, 10, 1, e.noPeriodo.dFim, "Data final");
            g.GravaGrupo("/noPeriodo");
            break;
        case tdNaoInformado:
            break;
    }
    switch (e.TipoHora) {
        case thSemHorario:
            g.GravaGrupo("semHora", "#079");
            g.GravaCampo(fcTexto, "#080", "tpHor", 1, 1, 1, TipoHorarioCTeParaTexto(e.semHora.tpHor),
                         kTpHor);
            g.GravaGrupo("/semHora");
            break;
        // As with the dates, at, until and from an hour use the same group, and tpHor makes the
        // difference.
        case thNoHorario:
        case thAteHorario:
        case thApartirHorario:
            g.GravaGrupo("comHora", "#081");
            g.GravaCampo(fcTexto, "#082", "tpHor", 1, 1, 1, TipoHorarioCTeParaTexto(e.comHora.tpHor),
                         kTpHor);
            g.GravaCampo(fcTexto, "#083", "hProg", 8, 8, 1, HoraLonga(e.comHora.hProg),
                         "Hora programada");
            g.GravaGrupo("/comHora");
            break;
        case thNoIntervalo:
            g.GravaGrupo("noInter", "#084");
            g.GravaCampo(fcTexto, "#085", "tpHor", 1, 1, 1, TipoHorarioCTeParaTexto(e.noInter.tpHor),
                         kTpHor);
            g.GravaCampo(fcTexto, "#086", "hIni", 8, 8, 1, HoraLonga(e.noInter.hIni), "Hora inicial");
            g.GravaCampo(fcTexto, "#087", "hFim", 8, 8, 1, HoraLonga(e.noInter.hFim), "Hora final");
            g.GravaGrupo("/noInter");
            break;
        case thNaoInformado:
            break;
    }
    g.GravaGrupo("/Entrega");
}

// One routine for both kinds of remark, since they differ only in list, tag, IDs and text size:
// 160 characters for the taxpayer's and 60 for the tax authority's.
void TCTeW::GeraObs(bool fisco) {
    const TObsContCollection& lista = fisco ? CTe->compl_.ObsFisco : CTe->compl_.ObsCont;
    std::string_view grupo = fisco ? "ObsFisco" : "ObsCont";
    std::string_view descricao =
        fisco ? "Observações de interesse do fisco" : "Observações de interesse do contribuite";
    for (const TObsContCollectionItem& o : lista) {
        // The field name is outside input like any other text: escaped in its attribute.
        Gerador.GravaGrupo(std::string(grupo) + " xCampo=\"" + EscapaXML(o.xCampo) + "\"",
                           fisco ? "#095" : "#092");
        Gerador.GravaCampo(fcTexto, fisco ? "#096" : "#093", "xTexto", 1, fisco ? 60 : 160, 1,
                           o.xTexto, descricao);
        Gerador.GravaGrupo("/" + std::string(grupo));
    }
    Limite(lista.Count(), 10, fisco ? "#094" : "#091", grupo, descricao);
}

void TCTeW::GeraEmit() {
    TEmit& e = CTe->emit;
    TGerador& g = Gerador;
    g.GravaGrupo("emit", "#097");
    g.GravaCampoCNPJ("#098", e.CNPJ, kBrasil, true);
    // Unlike that of the other parties, the issuer's registration is mandatory, with at least two
    // digits, and has no ISENTO form: only digits are kept.
    g.GravaCampo(fcTexto, "#099", "IE", 2, 14, 1, SoDigitos(e.IE), "Inscrição Estadual");
    if (Opcoes.ValidarInscricoes && !ValidaInscricaoEstadual(e.IE, e.enderEmit.UF))
        Invalido("#099", "IE", "Inscrição Estadual");
    if (!OS_ && V_ >= 3.0)
        g.GravaCampo(fcTexto, "#100", "IEST", 2, 14, 0, SoDigitos(e.IEST),
                     "Inscrição Estadual do Substituto tributário");
    g.GravaCampo(fcTexto, "#101", "xNome", 2, 60, 1, e.xNome, "Razão Social ou Nome");
    g.GravaCampo(fcTexto, "#102", "xFant", 2, 60, 0, e.xFant, "Nome de Fantasia");

    // The issuer has its own address type and is always treated as Brazilian, so there is no
    // foreign branch, and no country is written.
    const TEnderEmit& a = e.enderEmit;
    int cMun = a.cMun;
    std::string xMun = a.xMun;
    // The same completion as in GeraEndereco, again on copies: the document keeps the municipality
    // it came with.
    if (Opcoes.NormatizarMunicipios) {
        if (cMun == 0 && xMun != kNomeMunicipioExterior)
            cMun = CodigoMunicipioPorNome(xMun, a.UF, Opcoes.PathArquivoMunicipios);
        else if (xMun.empty() && cMun != kCodigoMunicipioExterior)
            xMun = NomeMunicipioPorCodigo(a.UF, cMun, Opcoes.PathArquivoMunicipios);
    }
    g.GravaGrupo("enderEmit", "#102");
    g.GravaCampo(fcTexto, "#103", "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
    g.GravaCampo(fcTexto, "#104", "nro", 1, 60, 1, AjustaNumeroEndereco(Opcoes.AjustarTagNro, a.nro),
                 "Número");
    g.GravaCampo(fcTexto, "#105", "xCpl", 1, 60, 0, a.xCpl, "Complemento (Endereço)");
    g.GravaCampo(fcTexto, "#106", "xBairro", 2, 60, 1, a.xBairro, "Bairro");
    g.GravaCampo(fcInteiro, "#107", "cMun", 7, 7, 1, cMun, "Código do Município");
    if (!ValidaCodigoMunicipio(a.cMun))
        Invalido("#107", "cMun", "Código do Município");
    g.GravaCampo(fcTexto, "#108", "xMun", 2, 60, 1, xMun, "Nome do Município");
    g.GravaCampo(fcInteiro, "#109", "CEP", 8, 8, 0, a.CEP, "CEP");
    g.GravaCampo(fcTexto, "#110", "UF", 2, 2, 1, a.UF, "Sigla da UF");
    if (!ValidaSiglaUF(a.UF))
        Invalido("#110", "UF", "Sigla da UF");
    g.GravaCampo(fcTexto, "#111", "fone", 7, 12, 0, SoDigitos(a.fone), "Telefone");
    g.GravaGrupo("/enderEmit");
    g.GravaGrupo("/emit");
}

// Writes the totals exactly as the document gives them; they are not added up from the components.
// Components without a name are skipped, so 100.00 under FRETE and 5.00 under a blank name give
// one Comp, and vTPrest stays as it was.
void TCTeW::GeraVPrest() {
    const TVPrest& v = CTe->vPrest;
    TGerador& g = Gerador;
    g.GravaGrupo("vPrest", "#208");
    g.GravaCampo(fcDecimal2, "#209", "vTPrest", 1, 15, 1, v.vTPrest,
                 "Valor total da prestação do serviço");
    g.GravaCampo(fcDecimal2, "#210", "vRec", 1, 15, 1, v.vRec, "Valor a Receber");
    for (const TCompCollectionItem& c : v.Comp) {
        // A component of 0.00 is the issuer's statement too (a toll not charged): kept.
        if (Apara(c.xNome).empty())
            continue;
        g.GravaGrupo("Comp", "#211");
        g.GravaCampo(fcTexto, "#212", "xNome", 1, 15, 1, c.xNome, "Nome do Componente");
        g.GravaCampo(fcDecimal2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente");
        g.GravaGrupo("/Comp");
    }
    g.GravaGrupo("/vPrest");
}

void TCTeW::GeraImp() {
    const TImp& i = CTe->imp;
    TGerador& g = Gerador;
    g.GravaGrupo("imp", "#214");
    // The ICMS group is always written, while the destination state and federal groups decide for
    // themselves whether they have anything to say. The calls sit where their groups belong inside
    // imp.
    GeraICMS();
    g.GravaCampo(fcDecimal2, "#250", "vTotTrib", 1, 15, 0, i.vTotTrib, "Valor do Componente");
    g.GravaCampo(fcTexto, "#251", "infAdFisco", 1, 2000, 0, i.infAdFisco,
                 "Informações adicionais de interesse do Fisco");
    GeraICMSUFFim();
    if (OS_ && V_ >= 3.0)
        GeraInfTribFed();
    g.GravaGrupo("/imp");
}

void TCTeW::GeraICMS() {
    const TICMS& i = CTe->imp.ICMS;
    TGerador& g = Gerador;
    const char* kCST = "Código da situação tributária ";
    const char* kBC = "Valor da BC do ICMS";
    const char* kAliq = "Alíquota do imposto";
    const char* kValor = "Valor do ICMS";
    const char* kRed = "Percentual da Redução de BC";
    g.GravaGrupo("ICMS", "#215");
    // SituTrib picks the group and nothing else: the CST written comes from the chosen group's own
    // field, so both must be set consistently by whoever fills the document.
    switch (i.SituTrib) {
        case cstIcms00:
            g.GravaGrupo("ICMS00", "#216");
            g.GravaCampo(fcTexto, "#217", "CST", 2, 2, 1, CSTICMSParaTexto(i.ICMS00.CST), kCST);
            g.GravaCampo(fcDecimal2, "#218", "vBC", 1, 15, 1, i.ICMS00.vBC, kBC);
            g.GravaCampo(fcDecimal2, "#219", "pICMS", 1, 5, 1, i.ICMS00.pICMS, kAliq);
            g.GravaCampo(fcDecimal2, "#220", "vICMS", 1, 15, 1, i.ICMS00.vICMS, kValor);
            g.GravaGrupo("/ICMS00");
            break;
        case cstIcms20:
            g.GravaGrupo("ICMS20", "#221");
            g.GravaCampo(fcTexto, "#222", "CST", 2, 2, 1, CSTICMSParaTexto(i.ICMS20.CST), kCST);
            g.GravaCampo(fcDecimal2, "#223", "pRedBC", 1, 5, 1, i.ICMS20.pRedBC, kRed);
            g.GravaCampo(fcDecimal2, "#224", "vBC", 1, 15, 1, i.ICMS20.vBC, kBC);
            g.GravaCampo(fcDecimal2, "#225", "pICMS", 1, 5, 1, i.ICMS20.pICMS, kAliq);
            g.GravaCampo(fcDecimal2, "#226", "vICMS", 1, 15, 1, i.ICMS20.vICMS, kValor);
            g.GravaGrupo("/ICMS20");
            break;
        // These three situations have no amounts to state and share one group; only the CST inside
        // distinguishes them.
        case cstIcms40:
        case cstIcms41:
        case cstIcms51:
            g.GravaGrupo("ICMS45", "#227");
            g.GravaCampo(fcTexto, "#228", "CST", 2, 2, 1, CSTICMSParaTexto(i.ICMS45.CST), kCST);
            g.GravaGrupo("/ICMS45");
            break;
        case cstIcms60:
            g.GravaGrupo("ICMS60", "#229");
            g.GravaCampo(fcTexto, "#230", "CST", 2, 2, 1, CSTICMSParaTexto(i.ICMS60.CST), kCST);
            g.GravaCampo(fcDecimal2, "#231", "vBCSTRet", 1, 15, 1, i.ICMS60.vBCSTRet, kBC);
            g.GravaCampo(fcDecimal2, "#232", "vICMSSTRet", 1, 15, 1, i.ICMS60.vICMSSTRet, kValor);
            g.GravaCampo(fcDecimal2, "#233", "pICMSSTRet", 1, 5, 1, i.ICMS60.pICMSSTRet, kAliq);
            g.GravaCampo(fcDecimal2, "#234", "vCred", 1, 15, 0, i.ICMS60.vCred,
                         "Valor do Crédito outorgado/presumido");
            g.GravaGrupo("/ICMS60");
            break;
        case cstIcms90:
            g.GravaGrupo("ICMS90", "#235");
            g.GravaCampo(fcTexto, "#236", "CST", 2, 2, 1, CSTICMSParaTexto(i.ICMS90.CST), kCST);
            // The reduction is optional in this group and mandatory in ICMS20, where it is the
            // point of the situation; hence 0 occurrences here against 1 there.
            g.GravaCampo(fcDecimal2, "#237", "pRedBC", 1, 5, 0, i.ICMS90.pRedBC, kRed);
            g.GravaCampo(fcDecimal2, "#238", "vBC", 1, 15, 1, i.ICMS90.vBC, kBC);
            g.GravaCampo(fcDecimal2, "#239", "pICMS", 1, 5, 1, i.ICMS90.pICMS, kAliq);
            g.GravaCampo(fcDecimal2, "#240", "vICMS", 1, 15, 1, i.ICMS90.vICMS, kValor);
            g.GravaCampo(fcDecimal2, "#241", "vCred", 1, 15, 0, i.ICMS90.vCred,
                         "Valor do Crédito outorgado/presumido");
            g.GravaGrupo("/ICMS90");
            break;
        case cstIcmsOutraUF:
            g.GravaGrupo("ICMSOutraUF", "#242");
            g.GravaCampo(fcTexto, "#243", "CST", 2, 2, 1, CSTICMSParaTexto(i.ICMSOutraUF.CST),
                         kCST);
            g.GravaCampo(fcDecimal2, "#244", "pRedBCOutraUF", 1, 5, 0, i.ICMSOutraUF.pRedBCOutraUF,
                         kRed);
            g.GravaCampo(fcDecimal2, "#245", "vBCOutraUF", 1, 15, 1, i.ICMSOutraUF.vBCOutraUF, kBC);
            g.GravaCampo(fcDecimal2, "#246", "pICMSOutraUF", 1, 5, 1, i.ICMSOutraUF.pICMSOutraUF,
                         kAliq);
            g.GravaCampo(fcDecimal2, "#247", "vICMSOutraUF", 1, 15, 1, i.ICMSOutraUF.vICMSOutraUF,
                         kValor);
            g.GravaGrupo("/ICMSOutraUF");
            break;
        case cstIcmsSN:
            g.GravaGrupo("ICMSSN", "#248");
            // From 3.00 on the group also wants a CST, and it is constant, so it is written
            // directly instead of being read from the document.
            if (V_ >= 3.0)
                g.GravaCampo(fcTexto, "#248", "CST", 2, 2, 1, "90", kCST);
            g.GravaCampo(fcInteiro, "#249", "indSN", 1, 1, 1, i.ICMSSN.indSN,
                         "Indicador de Simples Nacional");
            g.GravaGrupo("/ICMSSN");
            break;
        default:
            break;
    }
    g.GravaGrupo("/ICMS");
}

void TCTeW::GeraICMSUFFim() {
    const TICMSUFFim& u = CTe->imp.ICMSUFFim;
    const Currency zero;
    // The group is left out when these six values are all zero. The interstate rate pICMSInter is
    // not among them: a document holding just a rate of 12 there gets no group. One nonzero value
    // brings in all seven fields.
    if (u.vBCUFFim == zero && u.pFCPUFFim == zero && u.pICMSUFFim == zero &&
        u.vFCPUFFim == zero && u.vICMSUFFim == zero && u.vICMSUFIni == zero)
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("ICMSUFFim", "#248a");
    g.GravaCampo(fcDecimal2, "#", "vBCUFFim", 1, 15, 1, u.vBCUFFim, "Valor da BC do ICMS");
    g.GravaCampo(fcDecimal2, "#", "pFCPUFFim", 1, 5, 1, u.pFCPUFFim, "Alíquota do imposto");
    g.GravaCampo(fcDecimal2, "#", "pICMSUFFim", 1, 5, 1, u.pICMSUFFim, "Alíquota do imposto");
    g.GravaCampo(fcDecimal2, "#", "pICMSInter", 1, 5, 1, u.pICMSInter, "Alíquota do imposto");
    g.GravaCampo(fcDecimal2, "#", "vFCPUFFim", 1, 15, 1, u.vFCPUFFim, "Alíquota do imposto");
    g.GravaCampo(fcDecimal2, "#", "vICMSUFFim", 1, 15, 1, u.vICMSUFFim, "Valor do ICMS");
    g.GravaCampo(fcDecimal2, "#", "vICMSUFIni", 1, 15, 1, u.vICMSUFIni, "Valor do ICMS");
    g.GravaGrupo("/ICMSUFFim");
}

void TCTeW::GeraInfTribFed() {
    const TCTe& c = *CTe;
    const TinfTribFed& t = c.imp.infTribFed;
    // Punctuation is removed first so that the length tells the kind of document: 14 digits are a
    // CNPJ, 11 a CPF.
    std::string doc = SoDigitos(Apara(c.toma.CNPJCPF));
    int pais = c.toma.enderToma.cPais;
    // True for a company or foreign taker when the service is passenger transport or excess
    // baggage. A country of 0 counts as Brazilian, as it does elsewhere in this writer.
    bool inss = (doc.size() == 14 || (pais != 0 && pais != kBrasil)) &&
                (c.ide.tpServ == tsTranspPessoas || c.ide.tpServ == tsExcessoBagagem);
    const Currency zero;
    // An amount above zero opens the group, and so does inss alone, even with every amount at 0.
    if (!(t.vPIS > zero || t.vCOFINS > zero || t.vIR > zero || t.vINSS > zero ||
          t.vCSLL > zero || inss))
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("infTribFed", "#125");
    g.GravaCampo(fcDecimal2, "#", "vPIS", 1, 15, 0, t.vPIS, "Valor do PIS");
    g.GravaCampo(fcDecimal2, "#", "vCOFINS", 1, 15, 0, t.vCOFINS, "Valor do COFINS");
    g.GravaCampo(fcDecimal2, "#", "vIR", 1, 15, 0, t.vIR, "Valor do IR");
    // The occurrence follows the flag: with it the INSS is mandatory and a value of 0.00 is
    // written too; without it the field is optional like its neighbours.
    g.GravaCampo(fcDecimal2, "#", "vINSS", 1, 15, inss ? 1 : 0, t.vINSS, "Valor do INSS");
    g.GravaCampo(fcDecimal2, "#", "vCSLL", 1, 15, 0, t.vCSLL, "Valor do CSLL");
    g.GravaGrupo("/infTribFed");
}

// Writes those authorized to download the XML, leaving out whoever already appears as a party. The
// entries left out are deleted from the document itself, not just skipped in the output.
void TCTeW::GeraAutXML() {
    TCTe& c = *CTe;
    // The index advances only after an entry is written. After a deletion the next entry moves
    // into the same position, and stepping on would miss it.
    for (size_t i = 0; i < c.autXML.Count();) {
        // This is a view into the entry, so it must not be used once that entry has been deleted.
        std::string_view doc = Apara(c.autXML[i].CNPJCPF);
        bool parte = false;
        for (const std::string* p :
             {&c.rem.CNPJCPF, &c.dest.CNPJCPF, &c.exped.CNPJCPF, &c.receb.CNPJCPF, &c.toma.CNPJCPF})
            parte = parte || doc == Apara(*p);
        if (parte) {
            c.autXML.Delete(i);
            continue;
        }
        Gerador.GravaGrupo("autXML", "#415");
        Gerador.GravaCampoCNPJCPF("#416", "#417", c.autXML[i].CNPJCPF, true, true);
        Gerador.GravaGrupo("/autXML");
        ++i;
    }
    // Counted after the deletions: of 12 entries, 2 of them parties, 10 remain and no alert is
    // raised.
    Limite(c.autXML.Count(), 10, "#415", "autXML", "Autorizados para download do XML do DF-e");
}

void TCTeW::GeraInfRespTec() {
    const TinfRespTec& r = CTe->infRespTec;
    // The CNPJ stands for the whole group: without it the contact, e-mail and phone are ignored.
    if (r.CNPJ.empty())
        return;
    TGerador& g = Gerador;
    g.GravaGrupo("infRespTec", "#081");
    g.GravaCampoCNPJ("#82", r.CNPJ, kBrasil, true);
    g.GravaCampo(fcTexto, "#083", "xContato", 2, 60, 1, r.xContato, "Nome do Contato");
    g.GravaCampo(fcTexto, "#084", "email", 6, 60, 1, r.email, "Endereço de Email");
    g.GravaCampo(fcTexto, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    // The identifier and the code go together, and one without the other writes neither field. The
    // code itself is never written, only a hash of it with this document's key, so Chave must
    // already be final.
    if (IdCSRT != 0 && !CSRT.empty()) {
        g.GravaCampo(fcInteiro, "#086", "idCSRT", 3, 3, 1, IdCSRT,
                     "Identificador CSRT - Código de Segurança do Responsável Técnico");
        g.GravaCampo(fcTexto, "#087", "hashCSRT", 28, 28, 1, CalculaHashCSRT(CSRT, Chave),
                     "Hash do CSRT - Código de Segurança do Responsável Técnico");
    }
    g.GravaGrupo("/infRespTec");
}

void TCTeW::GeraInfCTeSupl() {
    const std::string& qr = CTe->infCTeSupl.qrCodCTe;
    // A CDATA section cannot hold "]]>": split it across two sections.
    std::string cdata = "<![CDATA[";
    size_t inicio = 0, p;
    // The cut falls between the brackets and the final sign, so neither part holds the whole
    // sequence. For a]]>b it is found at position 1: a]] goes into the first section, inicio
    // becomes 3, and >b opens the second. A reader joining the sections gets the original text
    // back.
    while ((p = qr.find("]]>", inicio)) != std::string::npos) {
        cdata.append(qr, inicio, p + 2 - inicio);
        cdata += "]]><![CDATA[";
        inicio = p + 2;
    }
    // Appends what follows the last cut, or the entire text when the sequence never occurred.
    cdata.append(qr, inicio);
    cdata += "]]>";
    Gerador.GravaGrupo("infCTeSupl", "#195");
    Gerador.GravaCampo(fcTexto, "#196", "qrCodCTe", 50, 1000, 1, cdata,
                       "Texto com o QR-Code impresso no DACTE", false);
    Gerador.GravaGrupo("/infCTeSupl");
}

}  // namespace zx::fiscal::cte
