// The CT-e window's runs of the carrier edition: a goods receipt's invoices turned into priced,
// saved and generated CT-e when the window shows with the receipt handed over (rebuilt in place
// on a second run, the row's own series reopened, a failed check stopping the run), and the
// collection and redelivery copies of an authorised CT-e with their extra charge.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/clientdataset.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTime>

#include <fstream>
#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_conhecimento_transporte;

const QString kGeradosRecebimento = QStringLiteral(
    "Atenção: CT-es gerados com sucesso, acesse a tela de gerenciamento para enviar.");
const QString kNenhumRecebimento = QStringLiteral("Atenção: Nenhum CT-e foi gerado. Verifique...");
const QString kSemFaixaRecebimento = QStringLiteral(
    "Atenção: Não foi possível calcular o valor do frete, faixa de CEP do destinatário não foi "
    "cadastrada: ");
const QString kPerguntaCloneCte =
    QStringLiteral("Confirmação: Deseja realmente criar um novo CT-e a partir deste?");
const QString kSomenteAutorizadoCte = QStringLiteral(
    "Atenção: Esta funcionalidade está disponível apenas para CT-e Autorizado. Verifique...");

class ConhecimentoTransporteRecebimentoTest : public FreteFaixaCepTest {
protected:
    // Receipt `numero` closed with these purchase invoices, in order.
    void recebimento(int numero, const std::vector<int>& notas, const char* tomador = "NULL",
                     const char* servico = "Normal") {
        executa(
            "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, RECEBIMENTO, STATUS, "
            "TOMADOR, TIPO_SERVICO_CTE) VALUES (1, " +
            std::to_string(numero) + ", CURRENT_DATE, 'Lançado', " + tomador + ", '" + servico +
            "')");
        int seq = 0;
        for (int n : notas) {
            executa(
                "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
                "NUMERO_LANCAMENTO_COMPRA, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(++seq) + ", " + std::to_string(n) +
                ", '" + chave_nfe_recebimento(n) + "')");
        }
    }
    // "Gerar CT-e" of the receipt window: the number handed over, the CT-e window opened.
    std::unique_ptr<Tfrmmov_conhecimento_transporte> geraPeloRecebimento(int numero) {
        numero_recebimento_cte = numero;
        auto j = std::make_unique<Tfrmmov_conhecimento_transporte>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return j;
    }
    static std::unique_ptr<Tfrmmov_conhecimento_transporte> abre() {
        auto j = std::make_unique<Tfrmmov_conhecimento_transporte>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    // Each CT-e: series, number, status, total, its value lines and its documents' keys.
    QStringList ctes() {
        return linhas(QStringLiteral(
            "SELECT C.SERIE, C.NUMERO, C.STATUS, CAST(C.TOTAL AS NUMERIC(15,2)), "
            "(SELECT COALESCE(LIST(V.CONHECIMENTO_TIPO_VALOR || '=' || CAST(V.VALOR AS "
            "NUMERIC(15,2)), ' '), '') "
            "FROM MOV_IT_CONHECIMENTO_VALOR V WHERE V.EMPRESA = C.EMPRESA AND V.SERIE = C.SERIE "
            "AND V.NUMERO = C.NUMERO), "
            "(SELECT COALESCE(LIST(REPLACE(D.ARQUIVO_XML_NFE, ' ', ''), ' '), '') FROM "
            "MOV_IT_CONHECIMENTO_TRANSPORTE D WHERE D.EMPRESA = C.EMPRESA AND D.SERIE = C.SERIE "
            "AND D.NUMERO = C.NUMERO) "
            "FROM MOV_CONHECIMENTO_TRANSPORTE C ORDER BY C.SERIE, C.NUMERO"));
    }
    QStringList ponteiros(int recebimento) {
        return linhas(
            QStringLiteral("SELECT SEQ, COALESCE(SERIE_CONHECIMENTO, ''), "
                           "COALESCE(NUMERO_CONHECIMENTO, '') FROM "
                           "MOV_IT_RECEBIMENTO_MERCAD_NOTA WHERE NUMERO = %1 ORDER BY SEQ")
                .arg(recebimento));
    }
    static QString cte(int serie, int numero, const char* status, const char* total,
                       const char* valores, int nota) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(serie)
            .arg(numero)
            .arg(QString::fromLatin1(status), QString::fromLatin1(total),
                 QString::fromLatin1(valores), QString::fromStdString(chave_nfe_recebimento(nota)));
    }

};

// Three NF-e of a closed receipt become three priced CT-e, saved, generated and pointed to by
// their rows, and the window closes; a second run rebuilds in place those not yet authorised.
TEST_F(ConhecimentoTransporteRecebimentoTest, AReceiptsInvoicesBecomePricedGeneratedCtes) {
    nota(1, 702, 10000, 120, 0.5);
    nota(2, 703, 0, 50, 0);
    nota(3, 702, 0, 0, 0);
    // The first goes to the invoice's own delivery address, not the recipient's registered one.
    executa(
        "UPDATE MOV_NOTA_FISCAL_COMPRA SET CIDADE_DESTINATARIO = 3548500, ENDERECO_DESTINATARIO "
        "= 'AVENIDA DA ENTREGA', NUMERO_ENDERECO_DESTINATARIO = '99', BAIRRO_DESTINATARIO = "
        "'PORTO', FONE_01_DESTINATARIO = '(13) 3222-1111' WHERE NUMERO = 1");
    recebimento(1, {1, 2, 3}, "705");

    auto j = geraPeloRecebimento(1);
    EXPECT_EQ(mensagens(), QStringList{kGeradosRecebimento});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(numero_recebimento_cte, 0);
    EXPECT_EQ(
        ctes(),
        (QStringList{cte(1, 1, "CTE Gerada", "177.78", "2=80.00 3=45.00 4=30.00 5=5.00 6=17.78", 1),
                     cte(1, 2, "CTE Gerada", "55.56", "2=45.00 5=5.00 6=5.56", 2),
                     cte(1, 3, "CTE Gerada", "27.78", "2=20.00 5=5.00 6=2.78", 3)}));
    EXPECT_EQ(ponteiros(1), (QStringList{"1|1|1", "2|1|2", "3|1|3"}));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT REMETENTE, DESTINATARIO, TIPO_TOMADOR, TOMADOR, NATUREZA_OPERACAO, "
                  "TRIBUTO_ICMS, CAST(VALOR_ICMS AS NUMERIC(15,2)), UNIDADE_NOTA_FISCAL, "
                  "CAST(QUANTIDADE_NOTA_FISCAL AS NUMERIC(15,6)), CAST(CUBAGEM AS NUMERIC(15,6)), "
                  "CAST(TOTAL_NOTA_FISCAL AS NUMERIC(15,2)), MODELO_NF_REFERENCIADA, "
                  "TRIM(IIF(CAST(PREVISAO_ENTREGA AS DATE) = CURRENT_DATE, 'hoje', 'outro')), "
                  "ENDERECO_DESTINATARIO, "
                  "NUMERO_ENDERECO_DESTINATARIO, BAIRRO_DESTINATARIO, FONE_DESTINATARIO, "
                  "CIDADE_DESTINATARIO, NOME_CIDADE_DESTINATARIO, ESTADO_DESTINATARIO, "
                  "TRIM(IIF(CHAR_LENGTH(ARQUIVO_XML_CTE) > 0, 'xml', 'nada')) FROM "
                  "MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = 1")),
              QStringList{QStringLiteral(
                  "701|702|Outro|705|5.353.01|000|21.33|KG|120.000000|0.500000|10000.00|55|hoje|"
                  "AVENIDA DA ENTREGA|99|PORTO|(13) 3222-1111|3548500|SANTOS|SP|xml")});

    // The stored document, read by xmllint: the priced service, the NF-e carried and where it goes.
    QTemporaryDir pasta;
    const std::string arquivo = pasta.path().toStdString() + "/cte.xml";
    std::ofstream(arquivo, std::ios::binary)
        << linhas(QStringLiteral("SELECT ARQUIVO_XML_CTE FROM MOV_CONHECIMENTO_TRANSPORTE WHERE "
                                 "NUMERO = 1"))
               .value(0)
               .toStdString();
    std::string lido;
    ASSERT_EQ(
        crypto::teste::Executa("xmllint",
                               {"--xpath",
                                "concat(//*[local-name()='vPrest']/*[local-name()='vTPrest'], '|', "
                                "//*[local-name()='infNFe']/*[local-name()='chave'], '|', "
                                "//*[local-name()='enderDest']/*[local-name()='xMun'], '|', "
                                "count(//*[local-name()='Comp']))",
                                arquivo},
                               lido),
        0)
        << lido;
    EXPECT_EQ(QString::fromStdString(lido).trimmed(),
              QStringLiteral("177.78|") + QString::fromStdString(chave_nfe_recebimento(1)) +
                  QStringLiteral("|SANTOS|5"));

    // The second was authorised meanwhile; the first's weight was corrected.
    executa("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = 'CTE Autorizada' WHERE NUMERO = 2");
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET PESO_BRUTO = 50, CUBAGEM = 0 WHERE NUMERO = 1");
    j = geraPeloRecebimento(1);
    EXPECT_EQ(mensagens(), QStringList{kGeradosRecebimento});
    EXPECT_EQ(ctes(),
              (QStringList{cte(1, 1, "CTE Gerada", "88.89", "2=45.00 4=30.00 5=5.00 6=8.89", 1),
                           cte(1, 2, "CTE Autorizada", "55.56", "2=45.00 5=5.00 6=5.56", 2),
                           cte(1, 3, "CTE Gerada", "27.78", "2=20.00 5=5.00 6=2.78", 3)}));
    EXPECT_EQ(ponteiros(1), (QStringList{"1|1|1", "2|1|2", "3|1|3"}));

    // Nothing left to build: none generated.
    executa("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = 'CTE Cancelada'");
    j = geraPeloRecebimento(1);
    EXPECT_EQ(mensagens(), QStringList{kNenhumRecebimento});
    EXPECT_FALSE(j->isVisible());
}

// A row pointing to a CT-e of another series than the company's reopens that one, not the CT-e of
// the same number in the current series; the rebuilt CT-e carries the invoice alone.
TEST_F(ConhecimentoTransporteRecebimentoTest, ARowsCteIsReopenedInItsOwnSeries) {
    for (int serie : {1, 2}) {
        insere("MOV_CONHECIMENTO_TRANSPORTE",
               {{"EMPRESA", 1},
                {"SERIE", serie},
                {"NUMERO", 7},
                {"CODIGO_NUMERICO", 1234},
                {"EMISSAO", QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
                {"HORA", "08:00"},
                {"STATUS", "CTE Pendente"},
                {"TIPO_CTE", "CT-e Normal"},
                {"FORMA_EMISSAO_CTE", "Normal"},
                {"FORMA_PAGAMENTO", "Pago"},
                {"MODALIDADE_CTE", "Rodoviário"},
                {"TIPO_SERVICO_CTE", "Normal"},
                {"TIPO_TOMADOR", "Remetente"},
                {"TIPO_NOTA_FISCAL", "NFe"},
                {"MODELO_NF_REFERENCIADA", "55"},
                {"CONSUMIDOR_FINAL", "1"},
                {"PRODUTO_PREDOMINANTE", "MÓVEIS"},
                {"TOTAL", 0.0}});
    }
    insere("MOV_IT_CONHECIMENTO_TRANSPORTE",
           {{"EMPRESA", 1},
            {"SERIE", 2},
            {"NUMERO", 7},
            {"SEQ", 1},
            {"ARQUIVO_XML_NFE", chave_agrupada(chave_nfe_recebimento(9)).c_str()}});
    nota(1, 702, 0, 10, 0);
    recebimento(1, {1});
    executa(
        "UPDATE MOV_IT_RECEBIMENTO_MERCAD_NOTA SET SERIE_CONHECIMENTO = 2, "
        "NUMERO_CONHECIMENTO = 7");

    auto j = geraPeloRecebimento(1);
    EXPECT_EQ(mensagens(), QStringList{kGeradosRecebimento});
    EXPECT_EQ(ctes(), (QStringList{QStringLiteral("1|7|CTE Pendente|0.00||"),
                                   cte(2, 7, "CTE Gerada", "27.78", "2=20.00 5=5.00 6=2.78", 1)}));
    EXPECT_EQ(ponteiros(1), QStringList{"1|2|7"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT REMETENTE, DESTINATARIO, CODIGO_NUMERICO FROM "
                                    "MOV_CONHECIMENTO_TRANSPORTE WHERE SERIE = 2")),
              QStringList{QStringLiteral("701|702|1234")});
}

// A check of "Gravar" that fails stops the run on that invoice with its message: the window stays
// open on its CT-e, the earlier CT-e stays written and the later invoices get none.
TEST_F(ConhecimentoTransporteRecebimentoTest, AFailedCheckStopsTheRunAndKeepsTheEarlierCtes) {
    nota(1, 702, 0, 10, 0);
    nota(2, 704, 0, 10, 0);  // another state: the company names no interstate nature
    nota(3, 702, 0, 10, 0);
    recebimento(1, {1, 2, 3});

    auto j = geraPeloRecebimento(1);
    EXPECT_EQ(mensagens(),
              (QStringList{kSemFaixaRecebimento + QStringLiteral("30.130-000"),
                           QStringLiteral("Atenção Exclusão: Natureza Operação não informado. "
                                          "Preencha o campo para poder salvar o registro...")}));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->cabecalho().fieldByName("DESTINATARIO").asInteger(), 704);
    EXPECT_EQ(ctes(), QStringList{cte(1, 1, "CTE Gerada", "27.78", "2=20.00 5=5.00 6=2.78", 1)});
    EXPECT_EQ(ponteiros(1), (QStringList{"1|1|1", "2||", "3||"}));

    // Mended by hand and saved with the button, the CT-e is written with its row's pointer; the
    // run is over, so the later invoice still has none.
    Driver d(j.get());
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
    messages().answers = {true};  // no value lines: go on all the same
    d.foca(QStringLiteral("btngravar"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Não foram informados os componentes do valor "
                               "da prestação de serviço. Deseja continuar assim mesmo?")});
    EXPECT_EQ(ctes(), (QStringList{cte(1, 1, "CTE Gerada", "27.78", "2=20.00 5=5.00 6=2.78", 1),
                                   QStringLiteral("1|2|CTE Pendente|0.00||") +
                                       QString::fromStdString(chave_nfe_recebimento(2))}));
    EXPECT_EQ(ponteiros(1), (QStringList{"1|1|1", "2|1|2", "3||"}));
}

// After a stopped run, "Limpar" drops the shown CT-e: another CT-e typed and saved does not take
// the stopped invoice's pointer.
TEST_F(ConhecimentoTransporteRecebimentoTest, AnotherCteSavedAfterAStopTakesNoPointer) {
    nota(1, 704, 0, 10, 0);
    recebimento(1, {1});
    auto j = geraPeloRecebimento(1);
    mensagens();
    ASSERT_TRUE(j->isVisible());
    Driver d(j.get());
    d.clica(QStringLiteral("btnlimpar"));
    d.digita(QStringLiteral("edtremetente"), QStringLiteral("701"));
    d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("702"));
    d.digita(QStringLiteral("edtprevisao_entrega"), QStringLiteral("20/12/2026"));
    d.foca(QStringLiteral("edtproduto_predominante"));
    j->cabecalho().fieldByName("UNIDADE_NOTA_FISCAL").setValue("KG");
    messages().answers = {true};
    d.foca(QStringLiteral("btngravar"));
    d.tecla(Qt::Key_F10);
    mensagens();
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NUMERO, DESTINATARIO, COALESCE(ARQUIVO_XML_CTE, 'sem xml') "
                              "FROM MOV_CONHECIMENTO_TRANSPORTE")),
        QStringList{QStringLiteral("1|702|sem xml")});
    EXPECT_EQ(ponteiros(1), QStringList{"1||"});
}

// A CT-e saved without a range (total 0) or of another service than "Normal" gets no XML, but
// counts as generated.
TEST_F(ConhecimentoTransporteRecebimentoTest, RedispatchAndZeroTotalAreSavedWithoutXml) {
    struct Caso {
        const char* nome;
        int destinatario;
        const char* servico;
        QStringList mensagens;
        QString cte;
    };
    const Caso casos[] = {
        {"redispatch",
         702,
         "Redespacho",
         {kGeradosRecebimento},
         cte(1, 1, "CTE Pendente", "27.78", "2=20.00 5=5.00 6=2.78", 1)},
        {"no range",
         704,
         "Normal",
         {kSemFaixaRecebimento + QStringLiteral("30.130-000"), kGeradosRecebimento},
         QStringLiteral("1|1|CTE Pendente|0.00||") +
             QString::fromStdString(chave_nfe_recebimento(1))},
    };
    empresa("CFOP_CTE_EXTERNA = '5.353.01'");
    nota(1, 702, 0, 10, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"MOV_IT_RECEBIMENTO_MERCAD_NOTA", "MOV_RECEBIMENTO_MERCADORIA",
                              "MOV_IT_CONHECIMENTO_VALOR", "MOV_IT_CONHECIMENTO_TRANSPORTE",
                              "MOV_CONHECIMENTO_TRANSPORTE"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET DESTINATARIO = " +
                std::to_string(c.destinatario));
        recebimento(1, {1}, "NULL", c.servico);
        auto j = geraPeloRecebimento(1);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(ctes(), QStringList{c.cte});
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT TIPO_SERVICO_CTE, COALESCE(ARQUIVO_XML_CTE, 'sem xml') "
                                  "FROM MOV_CONHECIMENTO_TRANSPORTE")),
            QStringList{QString::fromLatin1(c.servico) + QStringLiteral("|sem xml")});
        EXPECT_EQ(ponteiros(1), QStringList{"1|1|1"});
    }
}

// The receipt window hands its number over and opens the CT-e window by name: the run happens
// as the window shows, and the window closes by itself.
TEST_F(ConhecimentoTransporteRecebimentoTest, TheHandOverOpensTheWindowByName) {
    registra_telas_transporte();
    nota(1, 702, 0, 10, 0);
    recebimento(1, {1});
    numero_recebimento_cte = 1;
    // It closes before any script could work it: no window is left for one.
    comJanelas(
        [] { EXPECT_TRUE(abreTela(QStringLiteral("frmmov_conhecimento_transporte"), nullptr)); });
    EXPECT_EQ(mensagens(), QStringList{kGeradosRecebimento});
    EXPECT_EQ(ponteiros(1), QStringList{"1|1|1"});
    EXPECT_EQ(numero_recebimento_cte, 0);
}

// Outside the carrier edition the hand-over runs nothing: an ordinary new CT-e is shown.
TEST_F(ConhecimentoTransporteRecebimentoTest, OutsideTheCarrierEditionNothingIsGenerated) {
    nota(1, 702, 0, 10, 0);
    recebimento(1, {1});
    edicao_sistema = QStringLiteral("Comércio");
    auto j = geraPeloRecebimento(1);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("0")});
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("btncoleta")));
    EXPECT_FALSE(d.visivel(QStringLiteral("btnreentrega")));
}

class ConhecimentoTransporteCopiaTest : public ConhecimentoTransporteRecebimentoTest {
protected:
    // The authorised CT-e 1 (150.00 of "FRETE PESO" adding up, 20.00 of "PEDAGIO" not), its
    // recipient at `cep`, shown in the window.
    std::unique_ptr<Tfrmmov_conhecimento_transporte> origem(const char* cep, double total) {
        grava_cte(1,
                  {{"STATUS", "CTE Autorizada"},
                   {"REMETENTE", 701},
                   {"DESTINATARIO", 702},
                   {"CEP_DESTINATARIO", cep},
                   {"TOTAL", total},
                   {"IDENTIFICACAO_ARQUIVO_XML_CTE", (chave_origem() + "-cte.xml").c_str()},
                   {"PROTOCOLO_ENVIO_CTE", "135260000000001"},
                   {"NUMERO_RECIBO_CTE", "351000000000001"},
                   {"ARQUIVO_XML_CTE", "<cteProc/>"}},
                  {chave_nfe_recebimento(1), chave_nfe_recebimento(2)});
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtremetente"));
        mensagens();
        return j;
    }
    static std::string chave_origem() { return chave_cte_teste(57, "11222333000181", 1); }
    static QStringList linhasValor(Tfrmmov_conhecimento_transporte& j) {
        QStringList l;
        db::ClientDataSet& v = j.registro().detalhe(1);
        for (v.first(); !v.eof(); v.next()) {
            l << v.fieldByName("CONHECIMENTO_TIPO_VALOR").asString() + QLatin1Char('|') +
                     v.fieldByName("CONHECIMENTO_TIPO_VALOR_DESC").asString().trimmed() +
                     QLatin1Char('|') + QString::number(v.fieldByName("VALOR").asFloat(), 'f', 2);
        }
        return l;
    }
};

// The copy's value lines follow the range: the source's lines when its flag is "2", and the extra
// charge, fixed or a share of the source's total, of the company's type for the kind.
TEST_F(ConhecimentoTransporteCopiaTest, TheCopyCarriesTheRangesExtraCharge) {
    struct Caso {
        const char* nome;
        const char* botao;
        const char* faixa;  // the range's columns for the kind
        const char* cep;
        double total;  // the source's
        QStringList linhas;
        double total_copia;
        QString mensagem;
    };
    const Caso casos[] = {
        {"collection copying the values, 25.00 fixed",
         "btncoleta",
         "CLONA_VALORES_CTE_COLETA = '2', VALOR_ADICIONAL_COLETA = 25, "
         "PERCENTUAL_ADICIONAL_COLETA = 50",
         "13.100-000",
         150,
         {"1|FRETE PESO|150.00", "5|PEDAGIO|20.00", "7|ITR|25.00"},
         175,
         QStringLiteral("Atenção: CT-e de coleta clonado com sucesso")},
        {"redelivery without the values, 10 % of 200.00",
         "btnreentrega",
         "CLONA_VALORES_CTE_REENTREGA = '1', VALOR_ADICIONAL_REENTREGA = 0, "
         "PERCENTUAL_ADICIONAL_REENTREGA = 10",
         "13.100-000",
         200,
         {"9|OUTROS|20.00"},
         20,
         QStringLiteral("Atenção: CT-e de reentrega clonado com sucesso")},
        {"no range: the documents and the source's total, no lines",
         "btncoleta",
         "CLONA_VALORES_CTE_COLETA = '2', VALOR_ADICIONAL_COLETA = 25",
         "90.000-000",
         150,
         {},
         150,
         QStringLiteral("Atenção: CT-e de coleta clonado com sucesso")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"MOV_IT_CONHECIMENTO_VALOR", "MOV_IT_CONHECIMENTO_TRANSPORTE",
                              "MOV_CONHECIMENTO_TRANSPORTE"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        executa(std::string("UPDATE CAD_FAIXA_CEP SET ") + c.faixa);
        auto j = origem(c.cep, c.total);
        Driver d(j.get());
        messages().answers = {true};
        d.clica(QString::fromLatin1(c.botao));
        EXPECT_EQ(mensagens(), (QStringList{kPerguntaCloneCte, c.mensagem}));
        db::ClientDataSet& cab = j->cabecalho();
        EXPECT_EQ(linhasValor(*j), c.linhas);
        EXPECT_NEAR(cab.fieldByName("TOTAL").asFloat(), c.total_copia, 1e-9);
        QStringList documentos;
        db::ClientDataSet& docs = j->registro().detalhe(0);
        for (docs.first(); !docs.eof(); docs.next()) {
            documentos << docs.fieldByName("SEQ").asString() + QLatin1Char('|') +
                              docs.fieldByName("ARQUIVO_XML_NFE").asString();
        }
        EXPECT_EQ(documentos,
                  (QStringList{QStringLiteral("1|") +
                                   QString::fromStdString(chave_agrupada(chave_nfe_recebimento(1))),
                               QStringLiteral("2|") + QString::fromStdString(chave_agrupada(
                                                          chave_nfe_recebimento(2)))}));
        // A document of its own: today, now, a fresh numeric code, pending, no file.
        EXPECT_EQ(cab.fieldByName("NUMERO").asInteger(), 2);
        EXPECT_EQ(cab.fieldByName("STATUS").asString(), QStringLiteral("CTE Pendente"));
        EXPECT_EQ(cab.fieldByName("EMISSAO").asDate(), QDate::currentDate());
        EXPECT_LE(
            std::abs(QTime::fromString(cab.fieldByName("HORA").asString(), QStringLiteral("HH:mm"))
                         .secsTo(QTime::currentTime())),
            120);
        EXPECT_NE(cab.fieldByName("CODIGO_NUMERICO").asInteger(), 12345678);
        EXPECT_TRUE(cab.fieldByName("IDENTIFICACAO_ARQUIVO_XML_CTE").isNull());
        EXPECT_TRUE(cab.fieldByName("PROTOCOLO_ENVIO_CTE").isNull());
        EXPECT_EQ(cab.fieldByName("NOME_DESTINATARIO").asString(),
                  QStringLiteral("LOJA DE CAMPINAS LTDA"));
        EXPECT_EQ(cab.fieldByName("PLACA").asString(), QStringLiteral("ABC-1234"));
        // Its origin tab names the source and shows its key.
        EXPECT_EQ(cab.fieldByName("SERIE_CONHECIMENTO_ORIGEM").asInteger(), 1);
        EXPECT_EQ(cab.fieldByName("NUMERO_CONHECIMENTO_ORIGEM").asInteger(), 1);
        QWidget* aba = j->findChild<QWidget*>(QStringLiteral("tsorigem"));
        EXPECT_TRUE(j->abas()->isTabVisible(j->abas()->indexOf(aba)));
        EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso_origem")),
                  QString::fromStdString(chave_origem()));

        // Saved with the button, it is an ordinary pending CT-e that keeps its origin (no lines:
        // the question about them first; the generation declined).
        messages().answers =
            c.linhas.isEmpty() ? std::deque<bool>{true, false} : std::deque<bool>{false};
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        const QStringList m = mensagens();
        EXPECT_EQ(m.filter(QStringLiteral("componentes do valor")).size(),
                  c.linhas.isEmpty() ? 1 : 0)
            << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m.size(), c.linhas.isEmpty() ? 2 : 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(
            linhas(QStringLiteral(
                "SELECT NUMERO, STATUS, SERIE_CONHECIMENTO_ORIGEM, NUMERO_CONHECIMENTO_ORIGEM, "
                "(SELECT COUNT(*) FROM MOV_IT_CONHECIMENTO_TRANSPORTE D WHERE D.NUMERO = "
                "C.NUMERO), (SELECT COUNT(*) FROM MOV_IT_CONHECIMENTO_VALOR V WHERE "
                "V.NUMERO = C.NUMERO) FROM MOV_CONHECIMENTO_TRANSPORTE C WHERE NUMERO = 2")),
            QStringList{QStringLiteral("2|CTE Pendente|1|1|2|%1").arg(c.linhas.size())});
        j.reset();
    }
}

// Only an authorised CT-e is copied: the buttons are off for any other status, the handler says
// why, and answering "Não" to the question leaves the source shown.
TEST_F(ConhecimentoTransporteCopiaTest, OnlyAnAuthorisedCteIsCopied) {
    auto j = origem("13.100-000", 150);
    Driver d(j.get());
    EXPECT_TRUE(d.habilitado(QStringLiteral("btncoleta")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnreentrega")));
    messages().answers = {false};
    d.clica(QStringLiteral("btnreentrega"));
    EXPECT_EQ(mensagens(), QStringList{kPerguntaCloneCte});
    EXPECT_EQ(j->cabecalho().fieldByName("NUMERO").asInteger(), 1);
    EXPECT_EQ(j->cabecalho().fieldByName("STATUS").asString(), QStringLiteral("CTE Autorizada"));

    for (const char* status : {"CTE Pendente", "CTE Gerada", "CTE Cancelada"}) {
        SCOPED_TRACE(status);
        executa(std::string("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = '") + status + "'");
        j->btnlimparClick();
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtremetente"));
        mensagens();
        EXPECT_FALSE(d.habilitado(QStringLiteral("btncoleta")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnreentrega")));
        j->btncoletaClick();
        EXPECT_EQ(mensagens(), QStringList{kSomenteAutorizadoCte});
        EXPECT_EQ(j->cabecalho().fieldByName("NUMERO").asInteger(), 1);
    }
}

}  // namespace
}  // namespace zx::test
