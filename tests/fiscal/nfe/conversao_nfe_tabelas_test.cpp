// The NF-e's own code tables whole: each web-service layout with its service name and schema,
// each coded field both ways, the printed texts, and the NF-e's event codes.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/conversao_nfe.h"

namespace zx::fiscal {
namespace tabelas_nfe {

TEST(ConversoesNFeTabelas, EachLayoutHasItsServiceAndTheSchemaOfItsRequest) {
    // One row ties a layout to its service name, its schema and that schema's printed name, so a
    // new layout needs a single new line here.
    struct Caso {
        TdfeLayoutNFe layout;
        const char* servico;
        TSchemaNFe schema;
        const char* nomeSchema;
    };
    // Several rows share values on purpose: three layouts use the RecepcaoEvento service, and both
    // lyRecepcao and lyAutorizacao validate against schNfe.
    const Caso casos[] = {
        {lyRecepcao, "NfeRecepcao", schNfe, "Nfe"},
        {lyRetRecepcao, "NfeRetRecepcao", schconsReciNFe, "consReciNFe"},
        {lyCancelamento, "NfeCancelamento", schcancNFe, "cancNFe"},
        {lyInutilizacao, "NfeInutilizacao", schInutNFe, "InutNFe"},
        {lyConsultaProtocolo, "NfeConsultaProtocolo", schconsSitNFe, "consSitNFe"},
        {lyStatusServico, "NfeStatusServico", schconsStatServ, "consStatServ"},
        {lyConsultaCadastro, "NfeConsultaCadastro", schconsCad, "consCad"},
        {lyRecepcaoEvento, "RecepcaoEvento", schenvEvento, "envEvento"},
        {lyEventoAutorizador, "RecepcaoEvento", schenvEvento, "envEvento"},
        {lyEventoAN, "RecepcaoEvento", schenvEvento, "envEvento"},
        {lyConsultaDest, "NfeConsultaDest", schconsNFeDest, "consNFeDest"},
        {lyDownloadNF, "NfeDownloadNF", schdownloadNFe, "downloadNFe"},
        {lyAutorizacao, "NfeAutorizacao", schNfe, "Nfe"},
        {lyRetAutorizacao, "NfeRetAutorizacao", schretEnviNFe, "retEnviNFe"},
        {lyAdministrarCSC, "AdministrarCSCNFCe", schadmCscNFCe, "admCscNFCe"},
        {lyDistribuicaoDFe, "NFeDistribuicaoDFe", schdistDFeInt, "distDFeInt"},
        {lyEventoEPEC, "EventoEPEC", scheventoEPEC, "eventoEPEC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servico);
        EXPECT_EQ(ServicoDoLayoutNFe(c.layout), c.servico);
        EXPECT_EQ(SchemaDoLayoutNFe(c.layout), c.schema);
        // The schema a service's request is validated against, found from its name.
        bool ok = false;
        // Goes from the service name back to a layout, then to its schema and the schema's name.
        // RecepcaoEvento can give back only one of its three layouts, but all three lead to
        // envEvento, so the check holds for each row.
        EXPECT_EQ(NomeDoSchemaNFe(SchemaDoLayoutNFe(LayoutNFeDoServico(ok, c.servico))),
                  c.nomeSchema);
        EXPECT_TRUE(ok);
    }
    // 17 is a value that none of the rows above uses. An unknown layout gives an empty service
    // name and schErro, not an exception.
    EXPECT_EQ(ServicoDoLayoutNFe(static_cast<TdfeLayoutNFe>(17)), "");
    EXPECT_EQ(SchemaDoLayoutNFe(static_cast<TdfeLayoutNFe>(17)), schErro);
    EXPECT_EQ(NomeDoSchemaNFe(schErro), "Erro");
    // These two schemas belong to events and not to any layout above, so their names are checked
    // directly.
    EXPECT_EQ(NomeDoSchemaNFe(schManifDestOperNaoRealizada), "ManifDestOperNaoRealizada");
    EXPECT_EQ(NomeDoSchemaNFe(schCancSubst), "CancSubst");
}

// Checks one code table in both directions and then its answer to an unknown code. The type E is
// worked out from the two functions and `primeiro`, since a nested braced list gives the compiler
// nothing to deduce it from.
template <class E>
void IdaEVolta(std::string_view (*paraTexto)(E), E (*paraValor)(bool&, std::string_view),
               std::initializer_list<std::pair<E, const char*>> codigos, E primeiro) {
    for (const auto& [v, c] : codigos) {
        SCOPED_TRACE(c);
        EXPECT_EQ(paraTexto(v), c);
        // Starts as false so that the conversion has to set it to true itself. The unknown code
        // below uses the opposite start.
        bool ok = false;
        EXPECT_EQ(paraValor(ok, c), v);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    // "7" is a code in none of the tables passed in, so it must give the fallback value with ok
    // false. A table that gains a code "7" would need another probe here. The value alone looks
    // like a valid one, so callers have to look at ok.
    EXPECT_EQ(paraValor(ok, "7"), primeiro);
    EXPECT_FALSE(ok);
}

TEST(ConversoesNFeTabelas, EveryCodedFieldBothWays) {
    IdaEVolta(TextoDoModeloDF, ModeloDFDoTexto, {{moNFe, "55"}, {moNFCe, "65"}}, moNFe);
    IdaEVolta(TextoDaFinalidadeEmissao, FinalidadeEmissaoDoTexto,
              {{feNormal, "1"}, {feComplementar, "2"}, {feAjuste, "3"}, {feDevolucao, "4"}},
              feNormal);
    // The empty string is a code of its own here: it gives epNaoInformado with ok true, and is not
    // treated as an unknown text.
    IdaEVolta(TextoDaEscalaProducao, EscalaProducaoDoTexto,
              {{epRelevante, "S"}, {epNaoRelevante, "N"}, {epNaoInformado, ""}}, epRelevante);
    // The fallback is ovVendaConcessionaria, code "1", and not ovOutros, although the latter has
    // code "0".
    IdaEVolta(TextoDaOperacaoVeiculo, OperacaoVeiculoDoTexto,
              {{ovVendaConcessionaria, "1"},
               {ovFaturamentoDireto, "2"},
               {ovVendaDireta, "3"},
               {ovOutros, "0"}},
              ovVendaConcessionaria);
    IdaEVolta(TextoDoEstadoVeiculo, EstadoVeiculoDoTexto,
              {{evAcabado, "1"}, {evInacabado, "2"}, {evSemiAcabado, "3"}}, evAcabado);
    IdaEVolta(TextoDoUsoArma, UsoArmaDoTexto, {{uaPermitido, "0"}, {uaRestrito, "1"}}, uaPermitido);
    // The codes jump from "4" to "9", so a code cannot be computed from the position in the list.
    IdaEVolta(TextoDaModalidadeFrete, ModalidadeFreteDoTexto,
              {{mdEmitente, "0"},
               {mdDestinatario, "1"},
               {mdTerceiros, "2"},
               {mdProprioRemetente, "3"},
               {mdProprioDestinatario, "4"},
               {mdSemFrete, "9"}},
              mdEmitente);
    EXPECT_EQ(TextoDaVersaoDF(ve200), "2.00");
    EXPECT_EQ(TextoDaVersaoDF(ve300), "3.00");
    EXPECT_EQ(TextoDaVersaoDF(ve400), "4.00");
    EXPECT_DOUBLE_EQ(NumeroDaVersaoDF(ve200), 2);
    EXPECT_DOUBLE_EQ(NumeroDaVersaoDF(ve300), 3);
    EXPECT_DOUBLE_EQ(NumeroDaVersaoDF(ve400), 4);
    // A version outside the known ones gives the number 0, with no error raised.
    EXPECT_DOUBLE_EQ(NumeroDaVersaoDF(static_cast<TdfeVersaoDF>(4)), 0);
    EXPECT_EQ(TextoDaVersaoQRCode(veqr000), "0");
    EXPECT_EQ(TextoDaVersaoQRCode(veqr100), "1");
    EXPECT_EQ(TextoDaVersaoQRCode(veqr200), "2");
    EXPECT_DOUBLE_EQ(NumeroDaVersaoQRCode(veqr100), 1);
    EXPECT_DOUBLE_EQ(NumeroDaVersaoQRCode(veqr200), 2);
    // For the QR code version, 0 is the proper number of veqr000, so here it does not signal an
    // unknown value.
    EXPECT_DOUBLE_EQ(NumeroDaVersaoQRCode(veqr000), 0);
    EXPECT_EQ(NomeDoModeloDF(moNFe), "NFe");
}

TEST(ConversoesNFeTabelas, PrintedTextsOfFreightVehiclesAndWeapons) {
    // Each mode has two texts: the first for layouts 2.00 and 3.10, the second for 4.00. Only the
    // first two modes differ, as with mdEmitente, which changes from "0 - EMITENTE" to "0 -
    // REMETENTE".
    const std::pair<TdfeModoFrete, std::pair<const char*, const char*>> fretes[] = {
        {mdEmitente, {"0 - EMITENTE", "0 - REMETENTE"}},
        {mdDestinatario, {"1 - DEST/REM", "1 - DESTINATARIO"}},
        {mdTerceiros, {"2 - TERCEIROS", "2 - TERCEIROS"}},
        {mdProprioRemetente, {"3 - PROP/REMT", "3 - PROP/REMT"}},
        {mdProprioDestinatario, {"4 - PROP/DEST", "4 - PROP/DEST"}},
        {mdSemFrete, {"9 - SEM FRETE", "9 - SEM FRETE"}}};
    for (const auto& [modo, textos] : fretes) {
        EXPECT_EQ(DescricaoModalidadeFrete(modo, ve200), textos.first);
        EXPECT_EQ(DescricaoModalidadeFrete(modo, ve310), textos.first);
        EXPECT_EQ(DescricaoModalidadeFrete(modo, ve400), textos.second);
        // A known mode with an unknown version still gives an empty text, so both arguments have
        // to be known.
        EXPECT_EQ(DescricaoModalidadeFrete(modo, static_cast<TdfeVersaoDF>(4)), "");
    }
    // The 6 here is the enum's number and not a printed code. It is a value that none of the modes
    // above has.
    EXPECT_EQ(DescricaoModalidadeFrete(static_cast<TdfeModoFrete>(6), ve400), "");

    EXPECT_EQ(DescricaoOperacaoVeiculo(ovVendaConcessionaria), "1-VENDA CONCESSIONÁRIA");
    EXPECT_EQ(DescricaoOperacaoVeiculo(ovFaturamentoDireto), "2-FAT. DIRETO CONS. FINAL");
    EXPECT_EQ(DescricaoOperacaoVeiculo(ovVendaDireta), "3-VENDA DIRETA");
    EXPECT_EQ(DescricaoOperacaoVeiculo(ovOutros), "0-OUTROS");
    EXPECT_EQ(DescricaoCondicaoVeiculo(evAcabado), "1-ACABADO");
    EXPECT_EQ(DescricaoCondicaoVeiculo(evInacabado), "2-INACABADO");
    EXPECT_EQ(DescricaoCondicaoVeiculo(evSemiAcabado), "3-SEMI-ACABADO");
    EXPECT_EQ(DescricaoTipoArma(uaPermitido), "0-USO PERMITIDO");
    EXPECT_EQ(DescricaoTipoArma(uaRestrito), "1-USO RESTRITO");
    EXPECT_EQ(DescricaoTipoArma(static_cast<TdfeUsoArma>(2)), "");

    // From here on the functions take the raw code and not an enum, so they must also answer for
    // codes outside their tables.
    EXPECT_EQ(DescricaoRestricaoVeiculo(0), "0-NÃO HÁ");
    EXPECT_EQ(DescricaoRestricaoVeiculo(4), "4-PENHOR DE VEÍCULOS");
    EXPECT_EQ(DescricaoRestricaoVeiculo(9), "9-OUTRAS");
    EXPECT_EQ(DescricaoCorVeiculo("16"), "16-FANTASIA");
    // A code without a text is kept and the words are joined straight to it, without the hyphen
    // that known codes get.
    EXPECT_EQ(DescricaoCorVeiculo("0"), "0NÃO DEFINIDA");
    // A known species is printed with two digits, 7 as "07". The unknown 8 in the next check keeps
    // its single digit.
    EXPECT_EQ(DescricaoEspecieVeiculo(7), "07-COLEÇÃO");
    EXPECT_EQ(DescricaoEspecieVeiculo(8), "8NÃO DEFINIDA");
    EXPECT_EQ(DescricaoTipoVeiculo(1), "01-BICICLETA");
    // The same pattern with the masculine ending, "NÃO DEFINIDO", because each table has its own
    // wording.
    EXPECT_EQ(DescricaoTipoVeiculo(0), "0NÃO DEFINIDO");
    EXPECT_EQ(DescricaoCombustivelVeiculo("18"), "18-GASOLINA/ELÉTRICO");
    EXPECT_EQ(DescricaoCombustivelVeiculo("10"), "10-DIESEL / GNC");
    // The fuel code is text, so even a code with letters comes back in front of the words.
    EXPECT_EQ(DescricaoCombustivelVeiculo("X1"), "X1NÃO DEFINIDO");
    EXPECT_EQ(DescricaoCondicaoVIN("R"), "R-REMARCADO");
    EXPECT_EQ(DescricaoCondicaoVIN("N"), "N-NORMAL");
    // The VIN condition prints the words alone, with no code in front.
    EXPECT_EQ(DescricaoCondicaoVIN(""), "NÃO DEFINIDA");
}

TEST(ConversoesNFeTabelas, EventSchemasAndTheNFesEventCodes) {
    // Each stem is the letter "e" followed by the six digits of the event code, so these rows have
    // to agree with the event codes further down.
    const std::pair<TSchemaNFe, const char*> schemas[] = {
        {schEnvCCe, "e110110"},
        {schcancNFe, "e110111"},
        {schCancSubst, "e110112"},
        {schEnvEPEC, "e110140"},
        {schPedProrrog1, "e111500"},
        {schPedProrrog2, "e111501"},
        {schCanPedProrrog1, "e111502"},
        {schCanPedProrrog2, "e111503"},
        {schManifDestConfirmacao, "e210200"},
        {schManifDestCiencia, "e210210"},
        {schManifDestDesconhecimento, "e210220"},
        {schManifDestOperNaoRealizada, "e210240"}};
    for (const auto& [s, stem] : schemas)
        EXPECT_EQ(SchemaDoEventoNFe(s), stem);
    // A schema that is not tied to a single event gives an empty stem. That includes schenvEvento,
    // although it is the request schema of the event layouts.
    EXPECT_EQ(SchemaDoEventoNFe(schNfe), "");
    EXPECT_EQ(SchemaDoEventoNFe(schenvEvento), "");

    // "-99999" is a registered code whose value is tevNaoMapeado, so it succeeds with ok true.
    const std::pair<const char*, TdfeTipoEvento> eventos[] = {
        {"-99999", tevNaoMapeado},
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
    for (const auto& [codigo, tipo] : eventos) {
        // Reset for each row, so that a success left from the row before cannot hide a failure.
        bool ok = false;
        EXPECT_EQ(TipoEventoNFeDoCodigo(ok, codigo), tipo) << codigo;
        EXPECT_TRUE(ok) << codigo;
    }
    // The MDF-e's driver inclusion is no event of the NF-e.
    bool ok = true;
    // The value is the same as for "-99999", and only ok tells an unknown code from the registered
    // one.
    EXPECT_EQ(TipoEventoNFeDoCodigo(ok, "110114"), tevNaoMapeado);
    EXPECT_FALSE(ok);
}

}  // namespace tabelas_nfe
}  // namespace zx::fiscal
