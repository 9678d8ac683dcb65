/*
 * Translates the coded values of the electronic invoice between enumerators, layout text, version
 * numbers and printable descriptions. The tables at the top pair a code with an enumerator, and
 * the conversion functions search them through the shared helpers EnumeradoParaTexto and
 * TextoParaEnumerado. Two arrays are indexed by enumerator value instead, so their order has to
 * follow the header. Printable descriptions come from switches or from local number tables that
 * share one search with a fallback text. The functions keep no state between calls; the one
 * start-up action is a static initializer that registers the event lookup under the name NFe.
 */
#include "fiscal/nfe/conversao_nfe.h"

#include <charconv>

#include "fiscal/xml/conversao_tabela.h"

namespace zx::fiscal {

namespace {

// RecepcaoEvento stands on three rows because three layouts go to a service of that name. From
// layout to text this is harmless, but the text alone cannot tell lyRecepcaoEvento,
// lyEventoAutorizador and lyEventoAN apart, so a caller that needs the exact layout has to keep
// the enumerator.
constexpr ParCodigo<TdfeLayoutNFe> kServicos[] = {{"NfeRecepcao", lyRecepcao},
                                                  {"NfeRetRecepcao", lyRetRecepcao},
                                                  {"NfeCancelamento", lyCancelamento},
                                                  {"NfeInutilizacao", lyInutilizacao},
                                                  {"NfeConsultaProtocolo", lyConsultaProtocolo},
                                                  {"NfeStatusServico", lyStatusServico},
                                                  {"NfeConsultaCadastro", lyConsultaCadastro},
                                                  {"RecepcaoEvento", lyRecepcaoEvento},
                                                  {"RecepcaoEvento", lyEventoAutorizador},
                                                  {"RecepcaoEvento", lyEventoAN},
                                                  {"NfeConsultaDest", lyConsultaDest},
                                                  {"NfeDownloadNF", lyDownloadNF},
                                                  {"NfeAutorizacao", lyAutorizacao},
                                                  {"NfeRetAutorizacao", lyRetAutorizacao},
                                                  {"AdministrarCSCNFCe", lyAdministrarCSC},
                                                  {"NFeDistribuicaoDFe", lyDistribuicaoDFe},
                                                  {"EventoEPEC", lyEventoEPEC}};

// Indexed by the numeric value of TdfeLayoutNFe: element 0 answers lyRecepcao and element 16
// answers lyEventoEPEC. A layout inserted in the enum without an entry at the same place here
// shifts the later answers. The mapping cannot be reversed, since lyRecepcao and lyAutorizacao
// both give schNfe and the three event layouts, 7 to 9, give schenvEvento.
constexpr TSchemaNFe kSchemaDoLayout[] = {
    schNfe,     schconsReciNFe, schcancNFe,    schInutNFe,    schconsSitNFe,  schconsStatServ,
    schconsCad, schenvEvento,   schenvEvento,  schenvEvento,  schconsNFeDest, schdownloadNFe,
    schNfe,     schretEnviNFe,  schadmCscNFCe, schdistDFeInt, scheventoEPEC};

// Indexed by TSchemaNFe, with 28 names for 28 enumerators, from schErro at 0 to
// schManifDestOperNaoRealizada at 27. Each text is the enumerator's name without the sch prefix,
// which helps to spot an entry that has slipped out of place.
constexpr std::string_view kNomesSchema[] = {"Erro",
                                             "Nfe",
                                             "cancNFe",
                                             "InutNFe",
                                             "EnvCCe",
                                             "EnvEventoCancNFe",
                                             "EnvConfRecebto",
                                             "EnvEPEC",
                                             "consReciNFe",
                                             "consSitNFe",
                                             "consStatServ",
                                             "consCad",
                                             "envEvento",
                                             "consNFeDest",
                                             "downloadNFe",
                                             "retEnviNFe",
                                             "admCscNFCe",
                                             "distDFeInt",
                                             "eventoEPEC",
                                             "CancSubst",
                                             "PedProrrog1",
                                             "PedProrrog2",
                                             "CanPedProrrog1",
                                             "CanPedProrrog2",
                                             "ManifDestConfirmacao",
                                             "ManifDestCiencia",
                                             "ManifDestDesconhecimento",
                                             "ManifDestOperNaoRealizada"};

constexpr ParCodigo<TdfeModeloDF> kModelo[] = {{"55", moNFe}, {"65", moNFCe}};
// The same versions appear as numbers in VersaoDFDoNumero and NumeroDaVersaoDF, so a new version
// needs a row here and a branch in both. The text carries two decimals: ve310 is "3.10" here and
// 3.1 there.
constexpr ParCodigo<TdfeVersaoDF> kVersao[] = {
    {"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310}, {"4.00", ve400}};
constexpr ParCodigo<TdfeVersaoQrCode> kVersaoQR[] = {
    {"0", veqr000}, {"1", veqr100}, {"2", veqr200}};
constexpr ParCodigo<TdfeFinalidadeEmissao> kFinNFe[] = {
    {"1", feNormal}, {"2", feComplementar}, {"3", feAjuste}, {"4", feDevolucao}};
constexpr ParCodigo<TdfeEscalaProducao> kIndEscala[] = {
    {"S", epRelevante}, {"N", epNaoRelevante}, {"", epNaoInformado}};
// The code is not the enumerator's position: ovVendaConcessionaria has value 0 and is written "1",
// while ovOutros has value 3 and is written "0". Casting between number and enum would therefore
// give a wrong operation; go through this table.
constexpr ParCodigo<TdfeOperacaoVeiculo> kTpOp[] = {{"1", ovVendaConcessionaria},
                                                    {"2", ovFaturamentoDireto},
                                                    {"3", ovVendaDireta},
                                                    {"0", ovOutros}};
constexpr ParCodigo<TdfeEstadoVeiculo> kCondVeic[] = {
    {"1", evAcabado}, {"2", evInacabado}, {"3", evSemiAcabado}};
constexpr ParCodigo<TdfeUsoArma> kTpArma[] = {{"0", uaPermitido}, {"1", uaRestrito}};
constexpr ParCodigo<TdfeIndicadorIntermediador> kIndIntermed[] = {
    {"", iiSemOperacao}, {"0", iiSemIntermediador}, {"1", iiOperacaoComIntermediador}};
// Codes and enumerator values agree from 0 to 4 and then part: mdSemFrete has value 5 but is
// written "9".
constexpr ParCodigo<TdfeModoFrete> kModFrete[] = {
    {"0", mdEmitente},         {"1", mdDestinatario},        {"2", mdTerceiros},
    {"3", mdProprioRemetente}, {"4", mdProprioDestinatario}, {"9", mdSemFrete}};

// Includes two events named after other documents, 610600 for the CT-e and 610614 for the MDF-e.
// They have no row in kSchemasEvento, so they can be recognised by code but have no event schema
// there. The first row gives tevNaoMapeado a code of its own, outside the six-digit event numbers.
constexpr ParCodigo<TdfeTipoEvento> kEventosNFe[] = {{"-99999", tevNaoMapeado},
                                                     {"110110", tevCCe},
                                                     {"110111", tevCancelamento},
                                                     {"110112", tevCancelamentoPorSubstituicao},
                                                     {"110140", tevEPECNFe},
                                                     {"111500", tevPedProrrog1},
                                                     {"111501", tevPedProrrog2},
                                                     {"111502", tevCanPedProrrog1},
                                                     {"111503", tevCanPedProrrog2},
                                                     {"210200", tevManifDestConfirmacao},
                                                     {"210210", tevManifDestCiencia},
                                                     {"210220", tevManifDestDesconhecimento},
                                                     {"210240", tevManifDestOperNaoRealizada},
                                                     {"610600", tevRegistroCTe},
                                                     {"610614", tevMDFeAutorizadoComCTe}};

// Keys are the event code with a leading "e", so 110110 in kEventosNFe corresponds to "e110110"
// here. Cancellation is listed under schcancNFe, the value that SchemaDoLayoutNFe also gives for
// lyCancelamento, and not under schEnvEventoCancNFe. A new event with its own schema needs a row
// in both tables.
constexpr ParCodigo<TSchemaNFe> kSchemasEvento[] = {{"e110110", schEnvCCe},
                                                    {"e110111", schcancNFe},
                                                    {"e110112", schCancSubst},
                                                    {"e110140", schEnvEPEC},
                                                    {"e111500", schPedProrrog1},
                                                    {"e111501", schPedProrrog2},
                                                    {"e111502", schCanPedProrrog1},
                                                    {"e111503", schCanPedProrrog2},
                                                    {"e210200", schManifDestConfirmacao},
                                                    {"e210210", schManifDestCiencia},
                                                    {"e210220", schManifDestDesconhecimento},
                                                    {"e210240", schManifDestOperNaoRealizada}};

// Code in decimal followed by the description; outside the table the fallback follows the code.
std::string DescricaoDaTabela(int codigo, const std::pair<int, const char*>* tabela, size_t n,
                              std::string_view entrada, std::string_view recurso) {
    // A linear search by key, so the rows may have gaps and need no particular order; if a key
    // were repeated, the first row would win.
    for (size_t i = 0; i < n; ++i)
        if (tabela[i].first == codigo)
            return tabela[i].second;
    // The two parts are joined without a separator: code 5 with the text for undefined
    // restrictions gives "5NÃO DEFINIDO". Building a new string also means the result does not
    // depend on the lifetime of entrada, which some callers pass as a temporary.
    return std::string(entrada) + std::string(recurso);
}

// Strict parsing for the textual vehicle codes. Leading zeros are accepted, so "01" and "1" both
// give 1, but the number must fill the whole text. The tables searched with this result have no
// row 0, which is what lets 0 stand for unreadable; adding such a row would make bad input look
// like a valid code.
int TextoComoInteiro(std::string_view s) {
    // Stays 0 if nothing can be parsed, and from_chars also leaves it unchanged on overflow.
    int n = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    // Comparing r.ptr with the end rejects trailing characters: "12A" parses as 12 but stops
    // before the A, so the result is 0. A leading space or plus sign is rejected too, because
    // from_chars skips neither.
    return (r.ec == std::errc() && r.ptr == s.data() + s.size()) ? n : 0;
}

// Registers the NF-e event conversion before any document is processed.
const bool kRegistrado = [] {
    // Runs during static initialization, in no fixed order relative to initializers in other
    // source files, so those must not count on the NFe entry being present. If this code is linked
    // from a static library, the registration happens only when the linker pulls in this object
    // file.
    RegistraConversaoTipoDocumento(TipoEventoNFeDoCodigo, "NFe");
    return true;
}();

}  // namespace

std::string_view ServicoDoLayoutNFe(TdfeLayoutNFe v) {
    return EnumeradoParaTexto(v, kServicos);
}
// Here the table is a template argument, which requires an object with static storage duration; an
// ordinary local array would not compile. The same holds for the other lookups written with the
// table in angle brackets.
TdfeLayoutNFe LayoutNFeDoServico(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kServicos>(ok, t);
}
TSchemaNFe SchemaDoLayoutNFe(TdfeLayoutNFe v) {
    // The cast to an unsigned type lets one comparison cover both ends: a negative value becomes a
    // huge index and yields schErro, as does a layout past the end of the array.
    size_t i = static_cast<size_t>(v);
    return i < std::size(kSchemaDoLayout) ? kSchemaDoLayout[i] : schErro;
}
std::string_view NomeDoSchemaNFe(TSchemaNFe v) {
    size_t i = static_cast<size_t>(v);
    // A value outside the array gives an empty view rather than the name of schErro, so "Erro"
    // comes back only for schErro itself. The views refer to string literals and stay valid for
    // the whole run.
    return i < std::size(kNomesSchema) ? kNomesSchema[i] : std::string_view();
}
std::string_view TextoDoModeloDF(TdfeModeloDF v) {
    return EnumeradoParaTexto(v, kModelo);
}
TdfeModeloDF ModeloDFDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kModelo>(ok, t);
}
std::string_view NomeDoModeloDF(TdfeModeloDF v) {
    // Only moNFCe is tested; any other value is named NFe.
    return v == moNFCe ? "NFCe" : "NFe";
}
std::string_view TextoDaVersaoDF(TdfeVersaoDF v) {
    return EnumeradoParaTexto(v, kVersao);
}
// Maps a number to the highest version that does not exceed it, with everything below 3 falling to
// ve200. For example 3.05 gives ve300, 3.1 and 3.5 give ve310, and 4 or more gives ve400. An unset
// version of 0 therefore reads as ve200.
TdfeVersaoDF VersaoDFDoNumero(bool& ok, double x) {
    // Set to true for every input, so ok does not tell the caller whether the number is one of the
    // four known versions.
    ok = true;
    if (x < 3)
        return ve200;
    // The limit is the double nearest to 3.1. The number must come from a double as well: 3.1f
    // widened to double is slightly smaller and would land in ve300.
    if (x < 3.1)
        return ve300;
    if (x < 4)
        return ve310;
    return ve400;
}
double NumeroDaVersaoDF(TdfeVersaoDF v) {
    switch (v) {
        case ve200:
            return 2;
        case ve300:
            return 3;
        // The same literal as the limit in VersaoDFDoNumero, so ve310 survives a trip to number
        // and back.
        case ve310:
            return 3.1;
        case ve400:
            return 4;
    }
    // Reached only by a value outside the enum. Converted back, this 0 becomes ve200, so the trip
    // does not preserve such a value.
    return 0;
}
std::string_view TextoDaVersaoQRCode(TdfeVersaoQrCode v) {
    return EnumeradoParaTexto(v, kVersaoQR);
}
double NumeroDaVersaoQRCode(TdfeVersaoQrCode v) {
    // veqr000 and any unlisted value both give 0.
    return v == veqr100 ? 1 : v == veqr200 ? 2 : 0;
}
std::string_view TextoDaFinalidadeEmissao(TdfeFinalidadeEmissao v) {
    return EnumeradoParaTexto(v, kFinNFe);
}
TdfeFinalidadeEmissao FinalidadeEmissaoDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kFinNFe>(ok, t);
}
std::string_view TextoDaEscalaProducao(TdfeEscalaProducao v) {
    return EnumeradoParaTexto(v, kIndEscala);
}
TdfeEscalaProducao EscalaProducaoDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kIndEscala>(ok, t);
}
std::string_view TextoDaOperacaoVeiculo(TdfeOperacaoVeiculo v) {
    return EnumeradoParaTexto(v, kTpOp);
}
TdfeOperacaoVeiculo OperacaoVeiculoDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kTpOp>(ok, t);
}
std::string_view TextoDoEstadoVeiculo(TdfeEstadoVeiculo v) {
    return EnumeradoParaTexto(v, kCondVeic);
}
TdfeEstadoVeiculo EstadoVeiculoDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kCondVeic>(ok, t);
}
std::string_view TextoDoUsoArma(TdfeUsoArma v) {
    return EnumeradoParaTexto(v, kTpArma);
}
TdfeUsoArma UsoArmaDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kTpArma>(ok, t);
}
std::string_view TextoDaModalidadeFrete(TdfeModoFrete v) {
    return EnumeradoParaTexto(v, kModFrete);
}
TdfeModoFrete ModalidadeFreteDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kModFrete>(ok, t);
}
std::string_view TextoDoIndicadorIntermediador(TdfeIndicadorIntermediador v) {
    return EnumeradoParaTexto(v, kIndIntermed);
}
TdfeIndicadorIntermediador IndicadorIntermediadorDoTexto(bool& ok, std::string_view t) {
    return TextoParaEnumerado<kIndIntermed>(ok, t);
}

// The version changes only the labels of the first two modes. With ve310, mdEmitente reads "0 -
// EMITENTE"; with ve400 it reads "0 - REMETENTE". The leading digits repeat the codes of kModFrete
// and must be kept in step with them by hand.
std::string_view DescricaoModalidadeFrete(TdfeModoFrete v, TdfeVersaoDF versao) {
    // Relies on ve400 being the last and largest version. A version appended to the enum gets no
    // description until this test and the v4 flag below take it into account.
    if (versao > ve400)
        return {};
    bool v4 = versao == ve400;
    switch (v) {
        case mdEmitente:
            return v4 ? "0 - REMETENTE" : "0 - EMITENTE";
        case mdDestinatario:
            return v4 ? "1 - DESTINATARIO" : "1 - DEST/REM";
        case mdTerceiros:
            return "2 - TERCEIROS";
        case mdProprioRemetente:
            return "3 - PROP/REMT";
        case mdProprioDestinatario:
            return "4 - PROP/DEST";
        case mdSemFrete:
            return "9 - SEM FRETE";
    }
    return {};
}

std::string_view DescricaoOperacaoVeiculo(TdfeOperacaoVeiculo v) {
    switch (v) {
        case ovVendaConcessionaria:
            return "1-VENDA CONCESSIONÁRIA";
        case ovFaturamentoDireto:
            return "2-FAT. DIRETO CONS. FINAL";
        case ovVendaDireta:
            return "3-VENDA DIRETA";
        case ovOutros:
            return "0-OUTROS";
    }
    // The switch has no default and covers the four enumerators, so a compiler that warns about
    // unhandled enumerators can point out a new one; a stray value ends here with an empty view.
    return {};
}

std::string_view DescricaoCondicaoVeiculo(TdfeEstadoVeiculo v) {
    switch (v) {
        case evAcabado:
            return "1-ACABADO";
        case evInacabado:
            return "2-INACABADO";
        case evSemiAcabado:
            return "3-SEMI-ACABADO";
    }
    return {};
}

std::string_view DescricaoTipoArma(TdfeUsoArma v) {
    switch (v) {
        case uaPermitido:
            return "0-USO PERMITIDO";
        case uaRestrito:
            return "1-USO RESTRITO";
    }
    return {};
}

std::string DescricaoRestricaoVeiculo(int codigo) {
    static constexpr std::pair<int, const char*> t[] = {{0, "0-NÃO HÁ"},
                                                        {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
                                                        {2, "2-RESERVA DE DOMICÍLIO"},
                                                        {3, "3-RESERVA DE DOMÍNIO"},
                                                        {4, "4-PENHOR DE VEÍCULOS"},
                                                        {9, "9-OUTRAS"}};
    // Codes 5 to 8 have no row, so 7 gives "7NÃO DEFINIDO". The to_string temporary lives until
    // the end of this statement, long enough for the helper to copy it.
    return DescricaoDaTabela(codigo, t, std::size(t), std::to_string(codigo), "NÃO DEFINIDO");
}

// Takes the colour as text and searches by its numeric value, so "4" and "04" both give
// "04-BRANCA".
std::string DescricaoCorVeiculo(std::string_view codigo) {
    static constexpr std::pair<int, const char*> t[] = {
        {1, "01-AMARELO"}, {2, "02-AZUL"},    {3, "03-BEGE"},      {4, "04-BRANCA"},
        {5, "05-CINZA"},   {6, "06-DOURADA"}, {7, "07-GRENÁ"},     {8, "08-LARANJA"},
        {9, "09-MARROM"},  {10, "10-PRATA"},  {11, "11-PRETA"},    {12, "12-ROSA"},
        {13, "13-ROXA"},   {14, "14-VERDE"},  {15, "15-VERMELHA"}, {16, "16-FANTASIA"}};
    // The original text, not the parsed number, goes to the fallback, so an unreadable code stays
    // visible: "X9" parses to 0, matches no row and gives "X9NÃO DEFINIDA".
    return DescricaoDaTabela(TextoComoInteiro(codigo), t, std::size(t), codigo, "NÃO DEFINIDA");
}

std::string DescricaoEspecieVeiculo(int codigo) {
    static constexpr std::pair<int, const char*> t[] = {
        {1, "01-PASSAGEIRO"}, {2, "02-CARGA"},    {3, "03-MISTO"},  {4, "04-CORRIDA"},
        {5, "05-TRAÇÃO"},     {6, "06-ESPECIAL"}, {7, "07-COLEÇÃO"}};
    // The fallback prints the number without padding, unlike the two-digit labels of the table: 8
    // gives "8NÃO DEFINIDA".
    return DescricaoDaTabela(codigo, t, std::size(t), std::to_string(codigo), "NÃO DEFINIDA");
}

std::string DescricaoTipoVeiculo(int codigo) {
    static constexpr std::pair<int, const char*> t[] = {{1, "01-BICICLETA"},
                                                        {2, "02-CICLOMOTOR"},
                                                        {3, "03-MOTONETA"},
                                                        {4, "04-MOTOCICLETA"},
                                                        {5, "05-TRICICLO"},
                                                        {6, "06-AUTOMÓVEL"},
                                                        {7, "07-MICROONIBUS"},
                                                        {8, "08-ONIBUS"},
                                                        {9, "09-BONDE"},
                                                        {10, "10-REBOQUE"},
                                                        {11, "11-SEMI-REBOQUE"},
                                                        {12, "12-CHARRETE"},
                                                        {13, "13-CAMIONETA"},
                                                        {14, "14-CAMINHÃO"},
                                                        {15, "15-CARROÇA"},
                                                        {16, "16-CARRO DE MÃO"},
                                                        {17, "17-CAMINHÃO TRATOR"},
                                                        {18, "18-TRATOR DE RODAS"},
                                                        {19, "19-TRATOR DE ESTEIRAS"},
                                                        {20, "20-TRATOR MISTO"},
                                                        {21, "21-QUADRICICLO"},
                                                        {22, "22-CHASSI/PLATAFORMA"},
                                                        {23, "23-CAMINHONETE"},
                                                        {24, "24-SIDE-CAR"},
                                                        {25, "25-UTILITÁRIO"},
                                                        {26, "26-MOTOR-CASA"}};
    return DescricaoDaTabela(codigo, t, std::size(t), std::to_string(codigo), "NÃO DEFINIDO");
}

// Works like DescricaoCorVeiculo: "3" and "03" find the same row, while "19" has none and comes
// back followed by the fallback text.
std::string DescricaoCombustivelVeiculo(std::string_view codigo) {
    static constexpr std::pair<int, const char*> t[] = {{1, "01-ÁLCOOL"},
                                                        {2, "02-GASOLINA"},
                                                        {3, "03-DIESEL"},
                                                        {4, "04-GASOGÊNIO"},
                                                        {5, "05-GÁS METANO"},
                                                        {6, "06-ELETRICO/F INTERNA"},
                                                        {7, "07-ELETRICO/F EXTERNA"},
                                                        {8, "08-GASOLINA/GNC"},
                                                        {9, "09-ÁLCOOL/GNC"},
                                                        {10, "10-DIESEL / GNC"},
                                                        {11, "11-VIDE CAMPO OBSERVAÇÃO"},
                                                        {12, "12-ÁLCOOL/GNV"},
                                                        {13, "13-GASOLINA/GNV"},
                                                        {14, "14-DIESEL/GNV"},
                                                        {15, "15-GÁS NATURAL VEICULAR"},
                                                        {16, "16-ÁLCOOL/GASOLINA"},
                                                        {17, "17-GASOLINA/ÁLCOOL/GNV"},
                                                        {18, "18-GASOLINA/ELÉTRICO"}};
    return DescricaoDaTabela(TextoComoInteiro(codigo), t, std::size(t), codigo, "NÃO DEFINIDO");
}

// Compares the whole text and is case-sensitive, so "r" is not recognised. Unlike the numeric
// descriptions, the fallback does not repeat the code received.
std::string DescricaoCondicaoVIN(std::string_view codigo) {
    if (codigo == "R")
        return "R-REMARCADO";
    if (codigo == "N")
        return "N-NORMAL";
    return "NÃO DEFINIDA";
}

// Covers only the schemas of individual events; for those the result is the "e" form of the code,
// for example "e110140" for schEnvEPEC. Request schemas such as schconsCad have no row.
std::string_view SchemaDoEventoNFe(TSchemaNFe v) {
    return EnumeradoParaTexto(v, kSchemasEvento);
}

// The function that the start-up registration hands over, so its signature has to stay compatible
// with RegistraConversaoTipoDocumento. Mentioning kRegistrado in the body only marks it as used;
// the registration does not run from here.
TdfeTipoEvento TipoEventoNFeDoCodigo(bool& ok, std::string_view codigo) {
    (void)kRegistrado;
    return TextoParaEnumerado(ok, codigo, kEventosNFe);
}

}  // namespace zx::fiscal
