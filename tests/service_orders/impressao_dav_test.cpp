// A workshop order's DAV: the print options window driven through its controls (the report
// library's print, "Sair", the missing library or routine), and the DAV as a management report on
// the simulated fiscal printer of each width, read back from the simulator's journal and
// compared with the hand-written texts of tests/fixtures/ordem_servico, its "RG" record moved
// to the server and the order marked with the printer's serial number and COO.
#include "service_orders/impressao_ordem_servico.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/arquivo_ini.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "pos/impressora_simulada_teste.h"
#include "service_orders/biblioteca_ordem_servico_teste.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/ordem_servico_teste.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/consultas.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>

namespace zx::test {
namespace impressao_dav_teste {

const QString kDavPergunta = QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?");
const QString kDavRepete =
    QStringLiteral("Confirmação: A impressora não responde!\rDeseja imprimir novamente?");
const QString kDavTela = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_impressao");

// The lines of a fixture: the text between the bars of each line.
QStringList linhas_fixture(const QString& nome) {
    QFile f(qEnvironmentVariable("ZX_SOURCE_DIR") +
            QStringLiteral("/tests/fixtures/ordem_servico/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    QStringList l;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linha.startsWith(QLatin1Char('|'))) {
            l << linha.mid(1, linha.lastIndexOf(QLatin1Char('|')) - 1);
        }
    }
    return l;
}

// Line by line, so that a difference names its line.
void confere_linhas(const QStringList& impressas, const QStringList& esperadas) {
    for (int i = 0; i < std::max(impressas.size(), esperadas.size()); ++i) {
        EXPECT_EQ(impressas.value(i, QStringLiteral("<none>")),
                  esperadas.value(i, QStringLiteral("<none>")))
            << "line " << i + 1;
    }
}

// The function that carries one report line on each brand.
QString funcao_linha(const QString& marca) {
    return marca == QLatin1String("EPSON") ? QStringLiteral("EPSON_NaoFiscal_Imprimir_LinhaEX")
                                           : QStringLiteral("Bematech_FI_RelatorioGerencial");
}

QString funcao_fecha(const QString& marca) {
    return marca == QLatin1String("EPSON")
               ? QStringLiteral("EPSON_NaoFiscal_Fechar_Relatorio_Gerencial")
               : QStringLiteral("Bematech_FI_FechaRelatorioGerencial");
}

class ImpressaoDavTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The till beside the server: a copy of the template till database, company 1, till 7.
        static std::atomic<int> n{0};
        caixa_ = tempDir() + "/dav_frente_caixa_" + std::to_string(++n) + ".fdb";
        std::filesystem::copy_file(
            (pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString(), caixa_);
        dm_frente_caixa = new Tdm_frente_caixa;
        dm_frente_caixa->Firebird.setParams(paramsFor(caixa_));
        dm_frente_caixa->Firebird.connect();
        numero_caixa = QStringLiteral("007");
        {
            db::Statement st(
                dm_frente_caixa->Firebird,
                "INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (1, 'LOJA DO CAIXA')");
            st.execute();
        }
        usa_impressora_fiscal = QStringLiteral("Sim");
        pausa_final_barra_progresso = 0;
        opcao_impressao_dav.clear();
        diretorio_programa.clear();
        criaOrdem140();
    }
    void TearDown() override {
        impressora_.reset();
        opcao_impressao_dav.clear();
        diretorio_programa.clear();
        usa_impressora_fiscal.clear();
        delete dm_frente_caixa;
        dm_frente_caixa = nullptr;
        numero_caixa.clear();
        erro_gravacao = false;
        erro_impressora_fiscal = false;
        numero_cupom_impressora = 0;
        std::error_code ec;
        std::filesystem::remove(caixa_, ec);
        OrdemServicoTest::TearDown();
    }

    // Order 140, third version of the job opened as 120 (131 the second), with a service, a
    // cancelled item and a description longer than any printer's line.
    void criaOrdem140() {
        const int cliente = criaCliente(QStringLiteral("JOAO DA SILVA"), 1001,
                                        QStringLiteral("joao@oficina.com.br"));
        executa(
            "UPDATE CAD_PESSOA SET CNPJ_CPF = '111.444.777-35', IE_RG = '12.345.678-9', "
            "NUMERO_ENDERECO = '150' WHERE CADASTRO = 1001");
        const int atendente = criaAtendente(QStringLiteral("CARLOS VENDEDOR"), 0, false, 1002);
        const int marca = criaMarca(QStringLiteral("VOLKSWAGEN"), 3);
        const int modelo = criaModelo(QStringLiteral("GOL 1.0"), marca, 4);
        const int veiculo =
            criaVeiculo(QStringLiteral("ABC-1234"), QStringLiteral("GOL BRANCO"), modelo, 7);
        criaProduto(QStringLiteral("PASTILHA DE FREIO"), QStringLiteral("Revenda"), 501);
        criaProduto(QStringLiteral("MAO DE OBRA FREIO"), QStringLiteral("Prestação de Serviço"),
                    502);
        criaProduto(QStringLiteral("DISCO DE FREIO"), QStringLiteral("Revenda"), 503);
        criaProduto(QStringLiteral("OLEO LUBRIFICANTE SINTETICO 5W30 API SN GALAO 4 LITROS"),
                    QStringLiteral("Revenda"), 504);
        OrdemTeste o;
        o.cliente = cliente;
        o.atendente = atendente;
        o.veiculo = veiculo;
        o.emissao = QDate(2026, 3, 10);
        o.km = 45210;
        o.original = 120;
        for (const auto& [numero, versao] : {std::pair{120, 1}, std::pair{131, 2}}) {
            o.numero = numero;
            o.versao = versao;
            o.status = QStringLiteral("Alterada");
            criaOrdem(o);
        }
        o.numero = 140;
        o.versao = 3;
        o.status = QStringLiteral("Aberta");
        o.descricao = QStringLiteral("REVISAO DOS FREIOS");
        o.itens = {{501, 2, 45.9}, {502, 1.5, 80}, {503, 2, 1234.5, true}, {504, 4, 39.9}};
        criaOrdem(o);
        executa(
            "UPDATE MOV_IT_ORDEM_SERVICO SET PERCENTUAL_DESCONTO = 12.5 "
            "WHERE EMPRESA = 1 AND NUMERO = 140 AND SEQ = 4");
        executa(
            "UPDATE MOV_ORDEM_SERVICO SET VALOR_DESCONTO = 5, VALOR_FRETE = 12.5, "
            "VALOR_DESPESA = 0, TOTAL_PRODUTO = 251.4, TOTAL_SERVICO = 120, "
            "TOTAL_ORDEM_SERVICO = 378.9 WHERE EMPRESA = 1 AND NUMERO = 140");
    }

    // The station's printer is the simulator of that brand and model, and its configuration
    // sends the DAV to it.
    ImpressoraSimuladaTeste& impressora(const QString& marca, const QString& modelo) {
        static std::atomic<int> n{0};
        impressora_.reset();
        impressora_ = std::make_unique<ImpressoraSimuladaTeste>(
            QString::fromStdString(tempDir()) + QStringLiteral("/dav_") + QString::number(++n),
            marca, modelo);
        ArquivoIni(arquivo_ini)
            .grava(QStringLiteral("Impressora_Fiscal"), QStringLiteral("Opcao_Impressao_DAV"),
                   QStringLiteral("Impresso em ECF"));
        EXPECT_TRUE(ecf::carrega_impressora_fiscal());
        EXPECT_EQ(opcao_impressao_dav, QStringLiteral("Impresso em ECF"));
        impressora_->sim.limpa_diario();
        return *impressora_;
    }

    // The texts of the report lines the printer received, each without its closing CR (a line
    // that came without one is kept whole, and so differs from the fixture).
    QStringList linhasImpressas(const QString& marca) const {
        QStringList l;
        for (const QJsonObject& c : impressora_->sim.chamadas(funcao_linha(marca))) {
            QString t = c.value(QStringLiteral("args")).toArray().at(0).toString();
            if (t.endsWith(QLatin1Char('\r'))) {
                t.chop(1);
            }
            l << t;
        }
        return l;
    }

    // The order's DAV columns: DAV_IMPRESSO|days since the print|serial|COO.
    QString davOrdem(int numero) {
        const QStringList l = linhas(
            QStringLiteral("SELECT DAV_IMPRESSO, DATEDIFF(DAY FROM CAST(DAV_IMPRESSO_DATA AS DATE) "
                           "TO CURRENT_DATE), "
                           "NUMERO_SERIE_IMPRESSO_DAV, NUMERO_COO_IMPRESSO_DAV "
                           "FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = ") +
            QString::number(numero));
        return l.isEmpty() ? QString() : l.front();
    }
    QString naoImpressa() const { return QStringLiteral("1|<null>|<null>|<null>"); }
    QString impressaHoje(const QString& serie, int coo) const {
        return QStringLiteral("2|0|") + serie + QLatin1Char('|') + QString::number(coo);
    }
    QStringList cuponsServidor() {
        return linhas(QStringLiteral(
            "SELECT TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL, STATUS, OBSERVACAO, "
            "CONTADOR_OPERACAO_NAO_FISCAL, CONTADOR_RELATORIO_GERENCIAL FROM MOV_CUPOM_FISCAL"));
    }
    QStringList cuponsCaixa() {
        return linhas_consulta(dm_frente_caixa->Firebird,
                               QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL"));
    }

    // "Imprimir" of a window on the order, the question answered `sim`; each window opened is
    // worked by the next script. The names of the windows opened.
    QStringList imprime(int numero, bool sim,
                        std::vector<std::function<void(Driver&)>> roteiros = {},
                        bool* marcado = nullptr) {
        messages().answers = {sim};
        return comJanelas(
            [&] {
                const bool m = imprime_dav_ordem_servico(nullptr, numero);
                if (marcado) {
                    *marcado = m;
                }
            },
            std::move(roteiros));
    }

    std::string caixa_;
    std::unique_ptr<ImpressoraSimuladaTeste> impressora_;
};

struct CasoLargura {
    const char* marca;
    const char* modelo;
    const char* fixture;
    bool codigo_barras;  // the company codes items by barcode
    int colunas;
};

// The same order on each width: the narrow amount header on 40, 56 and 57 columns, the wide one
// only on 48; then the "RG" record on the server and the order marked with the printer's serial and
// COO.
TEST_F(ImpressaoDavTest, TheDavPrintsAsAManagementReportOfThePrintersWidthAndMarksTheOrder) {
    const CasoLargura casos[] = {
        {"BEMATECH", "MP-20 FI", "dav_bematech40.txt", false, 40},
        {"BEMATECH", "MP-2100 TH FI", "dav_bematech48.txt", false, 48},
        {"EPSON", "TM-T88V", "dav_epson56.txt", true, 56},
        {"EPSON", "TM-T800F", "dav_epson57.txt", true, 57},
    };
    for (const CasoLargura& caso : casos) {
        SCOPED_TRACE(caso.fixture);
        const QString marca = QString::fromLatin1(caso.marca);
        executa("DELETE FROM MOV_CUPOM_FISCAL");
        executa(
            "UPDATE MOV_ORDEM_SERVICO SET DAV_IMPRESSO = '1', DAV_IMPRESSO_DATA = NULL, "
            "NUMERO_SERIE_IMPRESSO_DAV = NULL, NUMERO_COO_IMPRESSO_DAV = NULL WHERE NUMERO = 140");
        empresa(caso.codigo_barras ? QStringLiteral("TIPO_CODIGO_BARRAS = 'Simples'")
                                   : QStringLiteral("TIPO_CODIGO_BARRAS = NULL"));
        executa(
            "UPDATE MOV_IT_ORDEM_SERVICO SET CODIGO_BARRA = CASE PRODUTO "
            "WHEN 501 THEN '7891234567895' WHEN 503 THEN '7890000000031' "
            "WHEN 504 THEN '7890000000048' ELSE NULL END WHERE NUMERO = 140");
        ImpressoraSimuladaTeste& ecf = impressora(marca, QString::fromLatin1(caso.modelo));
        EXPECT_EQ(ecf::retorna_colunas_impressora_fiscal(), caso.colunas);
        mensagens();

        bool marcado = false;
        EXPECT_EQ(imprime(140, true, {}, &marcado), QStringList{});
        EXPECT_TRUE(marcado);
        EXPECT_EQ(mensagens(), QStringList{kDavPergunta});
        confere_linhas(linhasImpressas(marca), linhas_fixture(QString::fromLatin1(caso.fixture)));
        EXPECT_EQ(ecf.sim.chamadas(funcao_fecha(marca)).size(), 1);

        const QJsonObject estado = ecf.sim.estado();
        // The serial as the printer answers it: the FI models' reply holds 15 characters.
        const QString serie = estado.value(QStringLiteral("numero_serie"))
                                  .toString()
                                  .left(caso.colunas == 40 ? 15 : 20);
        ASSERT_FALSE(serie.isEmpty());
        ASSERT_GT(numero_cupom_impressora, 0);
        EXPECT_EQ(davOrdem(140), impressaHoje(serie, numero_cupom_impressora));
        // The report's record went to the server and left the till.
        const QStringList servidor = cuponsServidor();
        ASSERT_EQ(servidor.size(), 1);
        EXPECT_TRUE(servidor.front().startsWith(
            QStringLiteral("RG|") + QString::number(numero_cupom_impressora) +
            QStringLiteral("|Faturado|REF. RELATORIO GERENCIAL DOS DAV EMITIDOS|")))
            << servidor.front().toStdString();
        EXPECT_EQ(cuponsCaixa(), QStringList{QStringLiteral("0")});
    }
}

// The report's counters, as the printer holds them after the DAV, are those of its record.
TEST_F(ImpressaoDavTest, TheManagementReportsRecordCarriesItsCountersToTheServer) {
    ImpressoraSimuladaTeste& ecf =
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
    bool marcado = false;
    imprime(140, true, {}, &marcado);
    ASSERT_TRUE(marcado);
    const QJsonObject estado = ecf.sim.estado();
    const int gnf = estado.value(QStringLiteral("gnf")).toInt();
    const int crg = estado.value(QStringLiteral("crg")).toInt();
    const int coo = estado.value(QStringLiteral("coo")).toInt();
    ASSERT_GT(gnf, 0);
    ASSERT_GT(crg, 0);
    EXPECT_EQ(
        cuponsServidor(),
        QStringList{QStringLiteral("RG|%1|Faturado|REF. RELATORIO GERENCIAL DOS DAV EMITIDOS|%2|%3")
                        .arg(coo)
                        .arg(gnf)
                        .arg(crg)});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAIXA, EMPRESA FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("007|1")});
}

// An order that is the only version of its job names no other.
TEST_F(ImpressaoDavTest, AnOrderThatIsTheOnlyVersionPrintsNoEarlierDavLine) {
    OrdemTeste o;
    o.numero = 150;
    o.itens = {{501, 1, 10}};
    criaOrdem(o);
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
    imprime(150, true);
    const QStringList impressas = linhasImpressas(QStringLiteral("BEMATECH"));
    ASSERT_TRUE(impressas.contains(QStringLiteral("Nº Documento....: 0000000150")));
    for (const QString& l : impressas) {
        EXPECT_FALSE(l.startsWith(QLatin1String("DAV-OS"))) << l.toStdString();
    }
}

// A COO that reads as 0: the report is printed and closed, nothing is recorded or marked.
TEST_F(ImpressaoDavTest, AReportWhoseCooReadsZeroPrintsButRecordsAndMarksNothing) {
    ImpressoraSimuladaTeste& ecf =
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
    ecf.sim.falha(QJsonObject{{QStringLiteral("funcao"), QStringLiteral("Bematech_FI_NumeroCupom")},
                              {QStringLiteral("resposta"), QStringLiteral("000000")}});
    bool marcado = true;
    imprime(140, true, {}, &marcado);
    EXPECT_FALSE(marcado);
    confere_linhas(linhasImpressas(QStringLiteral("BEMATECH")),
                   linhas_fixture(QStringLiteral("dav_bematech48.txt")));
    EXPECT_EQ(ecf.sim.chamadas(QStringLiteral("Bematech_FI_FechaRelatorioGerencial")).size(), 1);
    EXPECT_EQ(cuponsServidor(), QStringList{});
    EXPECT_EQ(cuponsCaixa(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(davOrdem(140), naoImpressa());
}

struct CasoInterrupcao {
    const char* nome;
    QList<QJsonObject> falhas;
    int linhas;  // the report's lines sent before the stop, the failed one included
};

// The printer stops answering (at the 20th line, or when the report's COO is read after its
// first one) and the operator does not try again: the report is closed, nothing is recorded,
// the order is not marked.
TEST_F(ImpressaoDavTest, APrinterThatStopsInTheMiddleHasItsReportClosedAndNothingMarked) {
    const QString linha = QStringLiteral("Bematech_FI_RelatorioGerencial");
    const QString fecha = QStringLiteral("Bematech_FI_FechaRelatorioGerencial");
    const CasoInterrupcao casos[] = {
        {"line 20",
         {QJsonObject{{QStringLiteral("funcao"), linha},
                      {QStringLiteral("retorno"), 1},
                      {QStringLiteral("vezes"), 19}},
          QJsonObject{{QStringLiteral("funcao"), linha}, {QStringLiteral("sem_resposta"), true}}},
         20},
        {"COO",
         {QJsonObject{{QStringLiteral("funcao"), QStringLiteral("Bematech_FI_NumeroCupom")},
                      {QStringLiteral("sem_resposta"), true}}},
         1},
    };
    for (const CasoInterrupcao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ImpressoraSimuladaTeste& ecf =
            impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
        for (const QJsonObject& f : caso.falhas) {
            ecf.sim.falha(f);
        }
        mensagens();
        bool marcado = true;
        // The question, the printer's error box, the retry question.
        messages().answers = {true, true, false};
        comJanelas([&] { marcado = imprime_dav_ordem_servico(nullptr, 140); });
        EXPECT_FALSE(marcado);
        EXPECT_TRUE(erro_impressora_fiscal);
        EXPECT_TRUE(mensagens().contains(kDavRepete));
        const QStringList chamadas = ecf.chamadas({linha, fecha});
        ASSERT_EQ(chamadas.size(), caso.linhas + 1);
        EXPECT_TRUE(chamadas.last().startsWith(fecha));
        EXPECT_EQ(ecf.sim.estado().value(QStringLiteral("documento")).toObject(), QJsonObject{});
        EXPECT_EQ(cuponsServidor(), QStringList{});
        EXPECT_EQ(cuponsCaixa(), QStringList{QStringLiteral("0")});
        EXPECT_EQ(davOrdem(140), naoImpressa());
    }
}

// The operator asks to try again: the line the printer dropped is sent again and the DAV ends
// whole, recorded and marked.
TEST_F(ImpressaoDavTest, ALineSentAgainOnTheOperatorsAnswerLetsTheDavEndWhole) {
    ImpressoraSimuladaTeste& ecf =
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
    const QString linha = QStringLiteral("Bematech_FI_RelatorioGerencial");
    ecf.sim.falha(QJsonObject{{QStringLiteral("funcao"), linha},
                              {QStringLiteral("retorno"), 1},
                              {QStringLiteral("vezes"), 4}});
    ecf.sim.falha(
        QJsonObject{{QStringLiteral("funcao"), linha}, {QStringLiteral("sem_resposta"), true}});
    bool marcado = false;
    // The question, the printer's error box, the retry question.
    messages().answers = {true, true, true};
    comJanelas([&] { marcado = imprime_dav_ordem_servico(nullptr, 140); });
    EXPECT_TRUE(marcado) << mensagens().join(QLatin1Char('\n')).toStdString();
    QStringList impressas = linhasImpressas(QStringLiteral("BEMATECH"));
    ASSERT_GT(impressas.size(), 5);
    // The fifth call is the one dropped; the sixth sends the same line again.
    EXPECT_EQ(impressas.at(4), impressas.at(5));
    impressas.removeAt(4);
    confere_linhas(impressas, linhas_fixture(QStringLiteral("dav_bematech48.txt")));
    EXPECT_EQ(cuponsServidor().size(), 1);
    EXPECT_EQ(davOrdem(140).section(QLatin1Char('|'), 0, 1), QStringLiteral("2|0"));
}

struct CasoRecusa {
    const char* nome;
    int numero;
    const char* status;    // null: as created
    int dias_impressao;    // DAV printed that many days ago; -1 never
    const char* mensagem;  // null: no refusal, the question is asked
};

// What stops the print before the question, and what reaches it: a reprint on the day of the
// first print is allowed, one on a later day is not. The date comes from the stored row.
TEST_F(ImpressaoDavTest, RefusalsComeBeforeTheQuestionAndAReprintIsAllowedOnlyOnThePrintsDay) {
    const CasoRecusa casos[] = {
        {"inexistente", 999, nullptr, -1,
         "Atenção: Nº da Ordem de Serviço não Informado ou Inexistente. Verifique..."},
        {"cancelada", 140, "Cancelada", -1,
         "Atenção: A Ordem de Serviço do Cliente se encontra Cancelada. Impossível Imprimir a "
         "Ordem de Serviço"},
        {"alterada", 140, "Alterada", -1,
         "Atenção: A Ordem de Serviço do Cliente se encontra Alterada. Impossível Imprimir a Ordem "
         "de Serviço"},
        {"impressa ontem", 140, "Fechada", 1,
         "Atenção: A Ordem de Serviço do Cliente já foi Impresso. Não é Mais Permitido Re-Imprimir "
         "a "
         "Ordem de Serviço"},
        {"impressa hoje", 140, "Fechada", 0, nullptr},
        {"faturada", 140, "Faturada", -1, nullptr},
    };
    ImpressoraSimuladaTeste& ecf =
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
    for (const CasoRecusa& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa(
            "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Aberta', DAV_IMPRESSO = '1', "
            "DAV_IMPRESSO_DATA = NULL WHERE NUMERO = 140");
        if (caso.status) {
            executa("UPDATE MOV_ORDEM_SERVICO SET STATUS = '" + std::string(caso.status) +
                    "' WHERE NUMERO = 140");
        }
        if (caso.dias_impressao >= 0) {
            executa(
                "UPDATE MOV_ORDEM_SERVICO SET DAV_IMPRESSO = '2', DAV_IMPRESSO_DATA = "
                "CURRENT_DATE - " +
                std::to_string(caso.dias_impressao) + " WHERE NUMERO = 140");
        }
        const QString antes = davOrdem(140);
        ecf.sim.limpa_diario();
        mensagens();
        bool marcado = false;
        // The question is answered No: only the refusals and the question are looked at here.
        imprime(caso.numero, false, {}, &marcado);
        EXPECT_FALSE(marcado);
        EXPECT_EQ(mensagens(),
                  QStringList{caso.mensagem ? QString::fromUtf8(caso.mensagem) : kDavPergunta});
        EXPECT_EQ(linhasImpressas(QStringLiteral("BEMATECH")), QStringList{});
        EXPECT_EQ(davOrdem(140), antes);
    }
    // Printed today, it prints again and is marked with the new report's COO.
    executa(
        "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Fechada', DAV_IMPRESSO = '2', "
        "DAV_IMPRESSO_DATA = CURRENT_DATE, NUMERO_COO_IMPRESSO_DAV = 999 WHERE NUMERO = 140");
    bool marcado = false;
    imprime(140, true, {}, &marcado);
    EXPECT_TRUE(marcado);
    EXPECT_EQ(davOrdem(140).section(QLatin1Char('|'), 3), QString::number(numero_cupom_impressora));
    EXPECT_NE(numero_cupom_impressora, 999);
}

struct CasoTef {
    const char* nome;
    int numero;
    const char* status;
    const char* mensagem;  // null: the question, answered No
    int saidas_tef;        // the times the printer leaves TEF mode
};

// With dial-up TEF the printer leaves TEF mode after the question whatever the answer, and
// before the message of an order not found; a refusal by status stops before it.
TEST_F(ImpressaoDavTest, ThePrinterLeavesTefModeAfterTheQuestionAndForAnOrderNotFound) {
    ImpressoraSimuladaTeste& ecf =
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
    {
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE CAD_EMPRESA SET TIPO_TEF = 'TEF Discado' WHERE CADASTRO = 1");
        st.execute();
    }
    carrega_dados_sessao_frente_caixa();
    const CasoTef casos[] = {
        {"inexistente", 999, "Aberta",
         "Atenção: Nº da Ordem de Serviço não Informado ou Inexistente. Verifique...", 1},
        {"cancelada", 140, "Cancelada",
         "Atenção: A Ordem de Serviço do Cliente se encontra Cancelada. Impossível Imprimir a "
         "Ordem de Serviço",
         0},
        {"pergunta", 140, "Aberta", nullptr, 1},
    };
    for (const CasoTef& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa("UPDATE MOV_ORDEM_SERVICO SET STATUS = '" + std::string(caso.status) +
                "' WHERE NUMERO = 140");
        ecf.sim.limpa_diario();
        mensagens();
        imprime(caso.numero, false);
        EXPECT_EQ(mensagens(),
                  QStringList{caso.mensagem ? QString::fromUtf8(caso.mensagem) : kDavPergunta});
        EXPECT_EQ(ecf.sim.chamadas(QStringLiteral("Bematech_FI_FinalizaModoTEF")).size(),
                  caso.saidas_tef);
    }
}

// Another station holds the order: the report is printed, but the lock probe stops the mark
// with the database's error and the order stays as it was.
TEST_F(ImpressaoDavTest, AnOrderHeldByAnotherStationIsNotMarked) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-2100 TH FI"));
    db::Connection outra(banco().params());
    outra.connect();
    forms::TravaRegistro trava(outra);
    ASSERT_TRUE(bloqueia_ordem_servico(trava, 140));
    messages().answers = {true};
    comJanelas([&] { EXPECT_THROW(imprime_dav_ordem_servico(nullptr, 140), db::Error); });
    trava.libera();
    EXPECT_GT(numero_cupom_impressora, 0);
    EXPECT_EQ(davOrdem(140), naoImpressa());
}

// ---- The print options window ----------------------------------------------------------------

// The window as it shows: its caption, the closing layout chosen and focused, Up and Down
// moving between the group and the buttons; "Sair" and Esc close it and the order stays
// unmarked, so it can still be changed.
TEST_F(ImpressaoDavTest, TheOptionsWindowLeftWithSairOrEscMarksNothing) {
    const std::function<void(Driver&)> sai[] = {
        [](Driver& d) { d.clica(QStringLiteral("btnsair")); },
        [](Driver& d) { d.tecla(Qt::Key_Escape); },
    };
    for (const auto& saida : sai) {
        bool marcado = true;
        QString titulo, focado_inicio, focado_abaixo, focado_acima, focado_enter;
        bool fechamento = false;
        const QStringList abertas = imprime(
            140, true, {[&](Driver& d) {
                titulo = d.janela()->windowTitle();
                fechamento = d.controle<QRadioButton>(QStringLiteral("rgopcao_1"))->isChecked();
                focado_inicio = d.focado();
                d.tecla(Qt::Key_Down);
                focado_abaixo = d.focado();
                d.tecla(Qt::Key_Up);
                focado_acima = d.focado();
                d.tecla(Qt::Key_Return);
                focado_enter = d.focado();
                saida(d);
            }},
            &marcado);
        EXPECT_EQ(abertas, QStringList{kDavTela});
        EXPECT_EQ(titulo, QStringLiteral("Opção de Impressão"));
        EXPECT_TRUE(fechamento);
        EXPECT_EQ(focado_inicio, QStringLiteral("rgopcao_1"));
        EXPECT_EQ(focado_abaixo, QStringLiteral("btnselecionar"));
        EXPECT_EQ(focado_acima, QStringLiteral("rgopcao_1"));
        EXPECT_EQ(focado_enter, QStringLiteral("btnselecionar"));
        EXPECT_FALSE(marcado);
        EXPECT_EQ(davOrdem(140), naoImpressa());
    }
}

// Without the report library nothing is printed: the user is told which file is missing and
// the order stays unmarked.
TEST_F(ImpressaoDavTest, AMissingReportLibraryIsNamedAndMarksNothing) {
    QTemporaryDir vazia;
    diretorio_programa = vazia.path();
    mensagens();
    bool marcado = true;
    imprime(140, true, {[](Driver& d) { d.clica(QStringLiteral("btnselecionar")); }}, &marcado);
    EXPECT_FALSE(marcado);
    EXPECT_EQ(mensagens(),
              (QStringList{kDavPergunta,
                           QStringLiteral("Atenção: A Biblioteca de Relatórios ") + vazia.path() +
                               QStringLiteral("/Zentorix.so não foi Encontrada. Verifique...")}));
    EXPECT_EQ(davOrdem(140), naoImpressa());
}

// A library without the order's routine: the routine is named, nothing is marked. The printer
// simulator's library stands for a report library of another version.
TEST_F(ImpressaoDavTest, AReportLibraryWithoutTheRoutineNamesItAndMarksNothing) {
    QTemporaryDir pasta;
    diretorio_programa = pasta.path();
    const QString biblioteca = pasta.filePath(QStringLiteral("Zentorix.so"));
    ASSERT_TRUE(QFile::copy(SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")), biblioteca));
    mensagens();
    bool marcado = true;
    imprime(140, true, {[](Driver& d) { d.clica(QStringLiteral("btnselecionar")); }}, &marcado);
    EXPECT_FALSE(marcado);
    EXPECT_EQ(
        mensagens(),
        (QStringList{kDavPergunta,
                     QStringLiteral("Atenção: A Rotina imprime_ordem_servico_oficina_mecanica não "
                                    "foi Encontrada na Biblioteca de Relatórios ") +
                         biblioteca + QStringLiteral(". Verifique...")}));
    EXPECT_EQ(davOrdem(140), naoImpressa());
}

// The paper print: the layout chosen in the window is what the report library previews, and
// the order is marked printed today, without a printer's serial or COO.
class ImpressaoDavBibliotecaTest : public BibliotecaOrdemServicoTest {};

TEST_F(ImpressaoDavBibliotecaTest, TheChosenLayoutIsPrintedByTheLibraryAndTheOrderMarked) {
    struct Caso {
        const char* item;  // the radio item clicked; null: the one chosen at show
        const char* titulo;
        bool itens;
    };
    const Caso casos[] = {{"rgopcao_0", "ABERTURA DA ORDEM DE SERVIÇO", false},
                          {nullptr, "FECHAMENTO DA ORDEM DE SERVIÇO", true}};
    const int numero = ordemCompleta();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        executa(
            "UPDATE MOV_ORDEM_SERVICO SET DAV_IMPRESSO = '1', DAV_IMPRESSO_DATA = NULL "
            "WHERE NUMERO = 42");
        const QString pdf = QDir(pastaTemporaria()).filePath(QStringLiteral("dav.pdf"));
        QFile::remove(pdf);
        messages().answers = {true};
        bool marcado = false;
        // The preview opens over the options window: its script is a nested one.
        QStringList previas;
        const QStringList abertas = comJanelas(
            [&] { marcado = imprime_dav_ordem_servico(nullptr, numero); }, {[&](Driver& d) {
                if (caso.item) {
                    d.clica(QString::fromLatin1(caso.item));
                }
                previas =
                    comJanelas([&] { d.clica(QStringLiteral("btnselecionar")); }, {[&](Driver& p) {
                                   static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                               }});
            }});
        EXPECT_EQ(abertas, QStringList{kDavTela});
        EXPECT_EQ(previas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        ASSERT_TRUE(QFile::exists(pdf));
        const QString texto = semColunas(report::testing::pdfText(pdf));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Nº 0000000042"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Placa: ABC-1234"))) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("PASTILHA DE FREIO")), caso.itens);
        EXPECT_TRUE(marcado);
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT DAV_IMPRESSO, DATEDIFF(DAY FROM CAST(DAV_IMPRESSO_DATA AS DATE) TO "
                      "CURRENT_DATE), NUMERO_SERIE_IMPRESSO_DAV, NUMERO_COO_IMPRESSO_DAV "
                      "FROM MOV_ORDEM_SERVICO WHERE NUMERO = 42")),
                  QStringList{QStringLiteral("2|0|<null>|<null>")});
    }
}

// The window is registered by name and opens as its class.
TEST_F(ImpressaoDavTest, TheOptionsWindowIsRegisteredByItsName) {
    registra_telas_ordem_servico();
    const std::unique_ptr<QDialog> tela = criaTela(kDavTela);
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->objectName(), kDavTela);
    EXPECT_EQ(tela->findChild<QGroupBox*>(QStringLiteral("rgopcao"))->title(),
              QStringLiteral(" Opção "));
    EXPECT_EQ(tela->findChild<QRadioButton*>(QStringLiteral("rgopcao_0"))->text(),
              QStringLiteral("Abertura da Ordem de Serviço"));
    EXPECT_EQ(tela->findChild<QPushButton*>(QStringLiteral("btnselecionar"))->text(),
              QStringLiteral("Selecionar"));
}

}  // namespace impressao_dav_teste
}  // namespace zx::test
