// The replies of the Bloco X services read into their records: lists of any length, groups that
// are missing, the taxpayer's Boolean, names written in another case.
#include "pos/blocox/blocox_retornos.h"

#include <functional>

#include "fiscal/xml/datahora.h"

namespace zx::pos::blocox {
namespace blocox_retornos_teste {

// Loads a reply into the record's own reader and gives back what LeXML answers. The record belongs
// to the caller and isn't reset here, so a test can look at its fields after a failed reading or
// read again into a record that already holds values.
template <class R>
bool le(R& r, const std::string& texto) {
    r.Leitor.AtribuiArquivo(texto);
    return r.LeXML();
}

// One file item of the list reply, in which just the receipt varies. The two date-times are
// written in different forms, one ISO with a T and one day first with slashes, so a single item
// shows that both are read. The malformed-date test finds the reference date by its text and
// replaces it, so that text has to stay unique in here.
std::string arquivo(const std::string& recibo) {
    return "<Arquivo><Recibo>" + recibo +
           "</Recibo><HashArquivo>AB12</HashArquivo><NumeroFabricacaoEcf>BE01</NumeroFabricacaoEcf>"
           "<DataReferencia>2026-12-16</DataReferencia>"
           "<DataHoraRecepcao>2026-12-17T08:30:00</DataHoraRecepcao>"
           "<DataHoraProcessamento>17/12/2026 08:31:05</DataHoraProcessamento>"
           "<TipoRecepcaoCodigo>1</TipoRecepcaoCodigo><TipoRecepcaoDescricao>WebService"
           "</TipoRecepcaoDescricao><SituacaoProcessamentoCodigo>2</SituacaoProcessamentoCodigo>"
           "<SituacaoProcessamentoDescricao>Processado</SituacaoProcessamentoDescricao></Arquivo>";
}

// Builds a whole list reply around lista, which goes in as raw XML after the IE. A caller can so
// leave the group out with an empty string, give it empty, or write its name in another case.
std::string listar(const std::string& lista) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><RespostaListarArquivos Versao=\"1.0\">"
           "<SituacaoOperacaoCodigo>0</SituacaoOperacaoCodigo><SituacaoOperacaoDescricao>"
           "Sucesso</SituacaoOperacaoDescricao><IE>251234567</IE>" +
           lista + "</RespostaListarArquivos>";
}

TEST(BlocoXRetornos, FileListsOfAnyLength) {
    // Three items, an empty group and no group at all: the last two must look alike to the caller,
    // a true result with a count of 0.
    const struct {
        const char* rotulo;
        std::string lista;
        size_t itens;
    } casos[] = {
        {"three", "<Arquivos>" + arquivo("R1") + arquivo("R2") + arquivo("R3") + "</Arquivos>", 3},
        {"an empty list", "<Arquivos></Arquivos>", 0},
        {"no list", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // A new record for each case, since reading adds to Arquivos instead of replacing it; a
        // shared one would carry the three items of the first case into the next ones.
        TRetListarBlocoX r;
        EXPECT_TRUE(le(r, listar(c.lista)));
        EXPECT_EQ(r.SituacaoOperCod, 0);
        EXPECT_EQ(r.SituacaoOperStr, "Sucesso");
        EXPECT_EQ(r.IE, "251234567");
        // Stops the test on a wrong count, so that the loop below doesn't index past the end of
        // the list.
        ASSERT_EQ(r.Arquivos.Count(), c.itens);
        for (size_t i = 0; i < c.itens; ++i)
            EXPECT_EQ(r.Arquivos[i].Recibo, "R" + std::to_string(i + 1));
    }
    TRetListarBlocoX r;
    ASSERT_TRUE(le(r, listar("<Arquivos>" + arquivo("R9") + "</Arquivos>")));
    // Points into the list, so it's used up to the second LeXML and not after it, as that call
    // adds to the same list.
    const TRetArquivoBlocoX& a = r.Arquivos[0];
    EXPECT_EQ(a.HashArquivo, "AB12");
    EXPECT_EQ(a.NumeroFabricacaoEcf, "BE01");
    EXPECT_EQ(a.DataReferencia, fiscal::CodificaData(2026, 12, 16));
    EXPECT_EQ(a.DataHoraRecepcao, fiscal::CodificaDataHora(2026, 12, 17, 8, 30, 0));
    EXPECT_EQ(a.DataHoraProcessamento, fiscal::CodificaDataHora(2026, 12, 17, 8, 31, 5));
    EXPECT_EQ(a.TipoRecepcaoCod, 1);
    EXPECT_EQ(a.TipoRecepcaoStr, "WebService");
    EXPECT_EQ(a.SituacaoProcCod, 2);
    EXPECT_EQ(a.SituacaoProcStr, "Processado");

    // Read again, the items are appended again.
    EXPECT_TRUE(r.LeXML());
    // One item from the first reading and the same one from the second, as the reader still holds
    // the text: 1 + 1 = 2. A caller who reuses a record has to expect this growth.
    EXPECT_EQ(r.Arquivos.Count(), 2u);
}

// One pending item. The receipts go in as raw XML, so an empty string leaves the Recibos group
// out. The quantity is fixed at 2 and doesn't follow the receipts given, and the escaped ampersand
// must come out of the reading as a plain one.
std::string pendencia(int codigo, const std::string& recibos) {
    return "<Pendencia><Codigo>" + std::to_string(codigo) +
           "</Codigo><Descricao>Falta &amp; atraso</Descricao><Quantidade>2</Quantidade>" +
           recibos + "</Pendencia>";
}

// One reply with the cases side by side: a first ECF with item 10 without receipts, item 11 with
// two, and a notice; a second ECF with nothing but its number; and a stock with item 20. As a
// constant at namespace scope that calls pendencia, it's put together at start-up, before the
// tests run.
const std::string kPendenciasContribuinte =
    "<RespostaConsultarPendenciasContribuinte Versao=\"1.0\"><IE>251234567</IE>"
    "<SituacaoOperacaoCodigo>0</SituacaoOperacaoCodigo>"
    "<SituacaoOperacaoDescricao>Sucesso</SituacaoOperacaoDescricao>"
    "<DataInicioObrigacao>2019-01-01</DataInicioObrigacao><TransmiteEstoque>false"
    "</TransmiteEstoque><ReducoesZ><Ecf><NumeroFabricacaoEcf>BE01</NumeroFabricacaoEcf>"
    "<SituacaoPafEcfCodigo>1</SituacaoPafEcfCodigo><SituacaoPafEcfDescricao>Autorizado"
    "</SituacaoPafEcfDescricao><QuantidadePendencias>2</QuantidadePendencias>"
    "<QuantidadeAvisos>1</QuantidadeAvisos><Pendencias>" +
    pendencia(10, "") + pendencia(11, "<Recibos><Recibo>RA</Recibo><Recibo>RB</Recibo></Recibos>") +
    "</Pendencias><Avisos><Aviso><Codigo>5</Codigo><Descricao>Aviso Z</Descricao></Aviso></Avisos>"
    "</Ecf><Ecf><NumeroFabricacaoEcf>BE02</NumeroFabricacaoEcf></Ecf></ReducoesZ>"
    "<Estoques><QuantidadePendencias>1</QuantidadePendencias><QuantidadeAvisos>0"
    "</QuantidadeAvisos><Estoque><DataReferencia>2026-11-30</DataReferencia><Pendencias>" +
    pendencia(20, "<Recibos><Recibo>RE</Recibo></Recibos>") +
    "</Pendencias></Estoque></Estoques></RespostaConsultarPendenciasContribuinte>";

TEST(BlocoXRetornos, TaxpayerPendingItemsWithAndWithoutReceipts) {
    TRetConsPendContribuinteBlocoX r;
    ASSERT_TRUE(le(r, kPendenciasContribuinte));
    EXPECT_EQ(r.IE, "251234567");
    EXPECT_EQ(r.SituacaoOperStr, "Sucesso");
    EXPECT_EQ(r.DataInicioObrigacao, fiscal::CodificaData(2019, 1, 1));
    EXPECT_FALSE(r.TransmiteEstoque);
    ASSERT_EQ(r.ReducoesZ.ECFs.Count(), 2u);
    const TRetECFBlocoX& ecf = r.ReducoesZ.ECFs[0];
    EXPECT_EQ(ecf.NumeroFabricacaoEcf, "BE01");
    EXPECT_EQ(ecf.SituacaoPafEcfCod, 1);
    EXPECT_EQ(ecf.SituacaoPafEcfStr, "Autorizado");
    EXPECT_EQ(ecf.QuantidadePendencias, 2);
    EXPECT_EQ(ecf.QuantidadeAvisos, 1);
    ASSERT_EQ(ecf.Pendencias.Count(), 2u);
    EXPECT_EQ(ecf.Pendencias[0].Codigo, 10);
    EXPECT_EQ(ecf.Pendencias[0].Descricao, "Falta & atraso");
    EXPECT_EQ(ecf.Pendencias[0].Quantidade, 2);
    // Item 10 has no Recibos group: that reads as an empty list, and the reading goes on to item
    // 11.
    EXPECT_EQ(ecf.Pendencias[0].Recibos.Count(), 0u);
    EXPECT_EQ(ecf.Pendencias[1].Codigo, 11);
    ASSERT_EQ(ecf.Pendencias[1].Recibos.Count(), 2u);
    EXPECT_EQ(ecf.Pendencias[1].Recibos[0].Recibo, "RA");
    EXPECT_EQ(ecf.Pendencias[1].Recibos[1].Recibo, "RB");
    ASSERT_EQ(ecf.Avisos.Count(), 1u);
    EXPECT_EQ(ecf.Avisos[0].Codigo, 5);
    EXPECT_EQ(ecf.Avisos[0].Descricao, "Aviso Z");
    // The second ECF lacks the groups the first one has. Its lists must be empty, with nothing
    // carried over from BE01.
    EXPECT_EQ(r.ReducoesZ.ECFs[1].NumeroFabricacaoEcf, "BE02");
    EXPECT_EQ(r.ReducoesZ.ECFs[1].Pendencias.Count(), 0u);
    // Estoques has totals of its own and is also the list of stocks, so the totals are read from
    // it directly and the items by index.
    EXPECT_EQ(r.Estoques.QuantidadePendencias, 1);
    EXPECT_EQ(r.Estoques.QuantidadeAvisos, 0);
    ASSERT_EQ(r.Estoques.Count(), 1u);
    EXPECT_EQ(r.Estoques[0].DataReferencia, fiscal::CodificaData(2026, 11, 30));
    ASSERT_EQ(r.Estoques[0].Pendencias.Count(), 1u);
    EXPECT_EQ(r.Estoques[0].Pendencias[0].Codigo, 20);
    ASSERT_EQ(r.Estoques[0].Pendencias[0].Recibos.Count(), 1u);
    EXPECT_EQ(r.Estoques[0].Pendencias[0].Recibos[0].Recibo, "RE");

    // A reply with just the root and an IE is still an answer: true, with both groups empty.
    TRetConsPendContribuinteBlocoX vazio;
    EXPECT_TRUE(le(vazio,
                   "<RespostaConsultarPendenciasContribuinte><IE>1</IE>"
                   "</RespostaConsultarPendenciasContribuinte>"));
    EXPECT_EQ(vazio.ReducoesZ.ECFs.Count(), 0u);
    EXPECT_EQ(vazio.Estoques.Count(), 0u);
}

TEST(BlocoXRetornos, StockTransmissionFlag) {
    // The flag is expected false for the word false, small or capitalised, and for text whose
    // number is zero: 0, 00 and 0.0. The other rows are true, which takes in a missing or empty
    // element, -2, 0.5 and even falso, which is neither that word nor a number.
    const struct {
        const char* elemento;  // nullptr: missing
        bool esperado;
    } casos[] = {
        {nullptr, true},  {"", true},    {"sim", true},  {"true", true},   {"TRUE", true},
        {" True ", true}, {"1", true},   {"-2", true},   {"false", false}, {"False", false},
        {"0", false},     {"00", false}, {"0.0", false}, {"0.5", true},    {"falso", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elemento ? c.elemento : "(missing)");
        // A null element leaves the field out, while an empty string writes the element with
        // nothing in it. They are separate cases in the table, though both expect true.
        const std::string campo =
            c.elemento ? std::string("<TransmiteEstoque>") + c.elemento + "</TransmiteEstoque>"
                       : std::string();
        TRetConsPendContribuinteBlocoX r;
        ASSERT_TRUE(le(r, "<RespostaConsultarPendenciasContribuinte>" + campo +
                              "</RespostaConsultarPendenciasContribuinte>"));
        EXPECT_EQ(r.TransmiteEstoque, c.esperado);
        // The developer's reply has the same field inside an establishment, so the same table is
        // run there: the two records must not drift apart in how they read it.
        TRetConsPendDesenvolvedorPafEcfBlocoX d;
        ASSERT_TRUE(le(d,
                       "<RespostaConsultarPendenciasDesenvolvedorPafEcf><Estabelecimentos>"
                       "<Estabelecimento><IE>9</IE>" +
                           campo +
                           "</Estabelecimento></Estabelecimentos>"
                           "</RespostaConsultarPendenciasDesenvolvedorPafEcf>"));
        ASSERT_EQ(d.Estabelecimentos.Count(), 1u);
        EXPECT_EQ(d.Estabelecimentos[0].TransmiteEstoque, c.esperado);
    }
}

TEST(BlocoXRetornos, DeveloperPendingItemsByEstablishment) {
    TRetConsPendDesenvolvedorPafEcfBlocoX r;
    ASSERT_TRUE(le(r,
                   "<RespostaConsultarPendenciasDesenvolvedorPafEcf>"
                   "<SituacaoOperacaoCodigo>0</SituacaoOperacaoCodigo>"
                   "<SituacaoOperacaoDescricao>Ok</SituacaoOperacaoDescricao><Estabelecimentos>"
                   "<Estabelecimento><IE>1</IE><NomeEmpresarial>LOJA A</NomeEmpresarial>"
                   "<DatainicioObrigacao>2018-07-01</DatainicioObrigacao>"
                   "<QuantidadePendencias>3</QuantidadePendencias>"
                   "<QuantidadeAvisos>4</QuantidadeAvisos></Estabelecimento>"
                   "<Estabelecimento><IE>2</IE><DataInicioObrigacao>2019-02-01"
                   "</DataInicioObrigacao><TransmiteEstoque>0</TransmiteEstoque>"
                   "</Estabelecimento></Estabelecimentos>"
                   "</RespostaConsultarPendenciasDesenvolvedorPafEcf>"));
    EXPECT_EQ(r.SituacaoOperStr, "Ok");
    ASSERT_EQ(r.Estabelecimentos.Count(), 2u);
    EXPECT_EQ(r.Estabelecimentos[0].IE, "1");
    EXPECT_EQ(r.Estabelecimentos[0].NomeEmpresarial, "LOJA A");
    // The reply spells this element with a small i in inicio, and the second establishment's with
    // a capital one. Both must land in DataInicioObrigacao.
    EXPECT_EQ(r.Estabelecimentos[0].DataInicioObrigacao, fiscal::CodificaData(2018, 7, 1));
    EXPECT_EQ(r.Estabelecimentos[0].QuantidadePendencias, 3);
    EXPECT_EQ(r.Estabelecimentos[0].QuantidadeAvisos, 4);
    EXPECT_TRUE(r.Estabelecimentos[0].TransmiteEstoque);
    EXPECT_EQ(r.Estabelecimentos[1].DataInicioObrigacao, fiscal::CodificaData(2019, 2, 1));
    EXPECT_FALSE(r.Estabelecimentos[1].TransmiteEstoque);
}

// Field elements match in any case; groups only as written.
TEST(BlocoXRetornos, FieldNamesInAnyCaseGroupNamesExactly) {
    TRetEnvBlocoX r;
    ASSERT_TRUE(le(r,
                   "<Resposta Versao=\"1.0\"><SITUACAOPROCESSAMENTOCODIGO>1"
                   "</SITUACAOPROCESSAMENTOCODIGO><situacaoprocessamentodescricao>Aguardando"
                   "</situacaoprocessamentodescricao><recibo>ABC</recibo><TIPO>RZ</TIPO>"
                   "<mensagem>Recebido</mensagem><dataReferencia>2026-12-16</dataReferencia>"
                   "</Resposta>"));
    EXPECT_EQ(r.Versao, "1.0");
    EXPECT_EQ(r.SituacaoProcCod, 1);
    EXPECT_EQ(r.SituacaoProcStr, "Aguardando");
    EXPECT_EQ(r.Recibo, "ABC");
    EXPECT_EQ(r.Tipo, "RZ");
    EXPECT_EQ(r.Mensagem, "Recebido");
    // Kept as the text that came, where DataReferencia of the list items is turned into a date
    // value.
    EXPECT_EQ(r.DataRef, "2026-12-16");

    // One wrong case at each level. At the root, LeXML doesn't find its reply and gives false; at
    // the list or at an item the result is true, but nothing is added. A caller can't tell that
    // outcome from an empty list by the result and the count.
    const struct {
        const char* rotulo;
        std::function<bool(size_t&)> le;  // result, and the items read
        bool resultado;
    } casos[] = {
        {"root in another case",
         [](size_t& n) {
             TRetListarBlocoX l;
             bool ok = le(l, "<respostaListarArquivos><Arquivos>" + arquivo("1") +
                                 "</Arquivos></respostaListarArquivos>");
             n = l.Arquivos.Count();
             return ok;
         },
         false},
        {"list in another case",
         [](size_t& n) {
             TRetListarBlocoX l;
             bool ok = le(l, listar("<ARQUIVOS>" + arquivo("1") + "</ARQUIVOS>"));
             n = l.Arquivos.Count();
             return ok;
         },
         true},
        {"items in another case",
         [](size_t& n) {
             TRetConsHistBlocoX h;
             bool ok = le(h,
                          "<RespostaConsultarHistoricoArquivo><Eventos><evento><Codigo>1"
                          "</Codigo></evento></Eventos></RespostaConsultarHistoricoArquivo>");
             n = h.Eventos.Count();
             return ok;
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Starts at a value that no case expects, so a lambda that didn't set the count would fail
        // the check for 0.
        size_t n = 99;
        EXPECT_EQ(c.le(n), c.resultado);
        EXPECT_EQ(n, 0u);
    }
}

TEST(BlocoXRetornos, EachRecordFindsItsRootAndKeepsItsFieldsWithout) {
    // One text for three records: the processing query, the cancelling and the reprocessing share
    // this root, so the root alone doesn't tell which operation answered.
    const std::string manutencao =
        "<RespostaManutencao><SituacaoOperacaoCodigo>3</SituacaoOperacaoCodigo>"
        "<SituacaoOperacaoDescricao>Feito</SituacaoOperacaoDescricao><Recibo>R7</Recibo>"
        "<SituacaoProcessamentoCodigo>4</SituacaoProcessamentoCodigo>"
        "<SituacaoProcessamentoDescricao>Cancelado</SituacaoProcessamentoDescricao>"
        "</RespostaManutencao>";
    TRetConsultaArquivoBlocoX consulta;
    ASSERT_TRUE(le(consulta, manutencao));
    EXPECT_EQ(consulta.SituacaoOperCod, 3);
    EXPECT_EQ(consulta.SituacaoOperStr, "Feito");
    EXPECT_EQ(consulta.Recibo, "R7");
    EXPECT_EQ(consulta.SituacaoProcCod, 4);
    EXPECT_EQ(consulta.SituacaoProcStr, "Cancelado");
    TRetCancelarBlocoX cancela;
    ASSERT_TRUE(le(cancela, manutencao));
    EXPECT_EQ(cancela.SituacaoProcStr, "Cancelado");
    TRetReprocessarBlocoX reprocessa;
    ASSERT_TRUE(le(reprocessa, manutencao));
    EXPECT_EQ(reprocessa.Recibo, "R7");
    EXPECT_EQ(reprocessa.SituacaoOperCod, 3);
    EXPECT_EQ(reprocessa.SituacaoProcCod, 4);

    TRetTransmitirBlocoX transmite;
    ASSERT_TRUE(le(transmite,
                   "<Resposta><Recibo>T1</Recibo><SituacaoProcessamentoCodigo>0"
                   "</SituacaoProcessamentoCodigo><Mensagem>Ok</Mensagem></Resposta>"));
    EXPECT_EQ(transmite.Recibo, "T1");
    EXPECT_EQ(transmite.Mensagem, "Ok");

    TRetDownloadBlocoX baixa;
    ASSERT_TRUE(le(baixa,
                   "<RespostaDownloadArquivo><Recibo>D1</Recibo><Arquivo>PD94bWw+"
                   "</Arquivo></RespostaDownloadArquivo>"));
    EXPECT_EQ(baixa.Recibo, "D1");
    EXPECT_EQ(baixa.Arquivo, "PD94bWw+");

    TRetConsHistBlocoX historico;
    ASSERT_TRUE(le(historico,
                   "<RespostaConsultarHistoricoArquivo><Recibo>H1</Recibo><Eventos><Evento>"
                   "<DataHora>2026-12-17T09:00:00</DataHora><Codigo>2</Codigo><Descricao>"
                   "Recepcao</Descricao><Motivo>-</Motivo></Evento><Evento><Codigo>3</Codigo>"
                   "</Evento></Eventos></RespostaConsultarHistoricoArquivo>"));
    EXPECT_EQ(historico.Recibo, "H1");
    ASSERT_EQ(historico.Eventos.Count(), 2u);
    EXPECT_EQ(historico.Eventos[0].DataHora, fiscal::CodificaDataHora(2026, 12, 17, 9, 0, 0));
    EXPECT_EQ(historico.Eventos[0].Descricao, "Recepcao");
    EXPECT_EQ(historico.Eventos[0].Motivo, "-");
    EXPECT_EQ(historico.Eventos[1].Codigo, 3);

    // A reply of another service: false, the fields as they were.
    EXPECT_FALSE(le(consulta, "<Resposta><Recibo>X</Recibo></Resposta>"));
    EXPECT_EQ(consulta.Recibo, "R7");
    TRetEnvBlocoX envio;
    // Filled by hand, to tell a reading that leaves the field alone from one that clears it before
    // looking for the root.
    envio.Recibo = "anterior";
    EXPECT_FALSE(le(envio, manutencao));
    EXPECT_EQ(envio.Recibo, "anterior");
    EXPECT_FALSE(le(envio, ""));
}

TEST(BlocoXRetornos, AMalformedDateStopsTheReadingWithFalse) {
    TRetListarBlocoX r;
    std::string ruim = arquivo("R2");
    // Both texts have 10 characters and the match is the item's reference date, so the XML around
    // it stays well formed: it's the value that can't be converted, not the document that can't be
    // parsed.
    ruim.replace(ruim.find("2026-12-16"), 10, "2026-99-xx");
    EXPECT_FALSE(le(r, listar("<Arquivos>" + arquivo("R1") + ruim + "</Arquivos>")));
    // What was read before the fault stays.
    EXPECT_EQ(r.IE, "251234567");
    // At least one, not exactly one: whether the faulty R2 is already in the list when the reading
    // stops is left open.
    ASSERT_GE(r.Arquivos.Count(), 1u);
    EXPECT_EQ(r.Arquivos[0].Recibo, "R1");
}

}  // namespace blocox_retornos_teste
}  // namespace zx::pos::blocox
