// The SPED data of purchase-invoice items filled from the support window on a real database: the
// ICMS and IPI codes from the item's operation nature, PIS and COFINS from the company's rates,
// the IPI period and account only where empty, the header totals from the items' sums, the
// tax-substitution CFOP only for the configured company; the rate and date checks before
// anything; the invoice triggers off during the run and on again afterwards, also when an
// invoice is refused; another attachment refuses the run.

#include "admin/suporte_reparos_teste.h"
#include "common/ubarra_progresso.h"
#include "platform/db/statement.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace zx::test {
namespace suporte_fiscais_teste {

const char* const kSped = "N26AtualizaDadosdoSPEDFISCALnoLanamentodasNotasFiscaisdeEntrada1";
const QString kAviso = QStringLiteral(
    "Atenção: O Sistema irá Desativas as Triggers usadas na Tabela MOV_NOTA_FISCAL_COMPRA e "
    "MOV_IT_NOTA_FISCAL_COMPRA. Durante a Atualização da Rotina, nenhum Lançamento de Nota "
    "Fiscal de Compra deverá ser Efetuado.");
const QString kPergunta = QStringLiteral(
    "Confirmação: Essa Rotina irá Atualizar os Dados referente ao SPED FISCAL, Somente dos "
    "Campos\nque Ainda não foram Preenchidos \"NULL\" (CST ICMS, CST IPI, CST PIS, CST "
    "COFINS).\n\nDeseja Realmente Executar essa Rotina ?");
const QString kFinal = QStringLiteral("Atenção: Dados do SPED FISCAL Atualizado. Verifique...");
const QString kCnpj = QStringLiteral("11.444.777/0001-61");
const double kPis = 1.65;
const double kCofins = 7.60;

// The workstation's start-up INI of the test's own, in force while the object lives.
class IniSuporte {
public:
    explicit IniSuporte(const QByteArray& suporte) {
        QFile f(dir_.filePath(QStringLiteral("zentorix.ini")));
        f.open(QIODevice::WriteOnly);
        f.write("[Zentorix]\r\nEmpresa=1\r\n[Suporte]\r\n" + suporte);
        f.close();
        qputenv("ZX_INI", f.fileName().toLocal8Bit());
    }
    ~IniSuporte() { qunsetenv("ZX_INI"); }

private:
    QTemporaryDir dir_;
};

double dinheiro(double v) {
    return std::round(v * 100.0) / 100.0;
}

// A date typed into the input prompt and confirmed; none: the prompt left with Esc.
std::function<void(Driver&)> data(const char* texto) {
    return [texto](Driver& p) {
        if (!texto) {
            p.tecla(Qt::Key_Escape);
            return;
        }
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(texto));
        p.clica(QStringLiteral("btnok"));
    };
}

QString sql(const char* texto) {
    return texto ? QStringLiteral("'%1'").arg(QLatin1String(texto)) : QStringLiteral("NULL");
}

// One purchase-invoice item as written and as the repair must leave it.
struct Item {
    int nota;
    int seq;
    const char* natureza;
    const char* icms;
    double aliquota_icms;
    const char* ipi;
    double aliquota_ipi;
    double total;
    const char* pis_cofins;  // the PIS and COFINS CSTs already there (then with their values)
    const char* periodo;
    const char* plano;
    // expected
    const char* natureza_final;
    const char* icms_final;
    const char* ipi_final;
    const char* pis_cofins_final;
};

class SuporteFiscaisTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
        executa(
            "UPDATE CAD_EMPRESA SET ESTADO = 'SP', CNPJ_CPF = '11.444.777/0001-61', "
            "ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, INDICADOR_PERIODO_APURACAO_IPI = '0' "
            "WHERE CADASTRO = 1");
        // The window reads the company when it opens.
        reabre();
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, TRIBUTO_ICMS, "
            "GERA_CREDITO_DEBITO_ICMS, TRIBUTO_IPI, GERA_CREDITO_DEBITO_IPI, TRIBUTO_PIS, "
            "TRIBUTO_COFINS) VALUES (1, '1.102.01', '000', '2', '50', '1', '50', '50')");
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, TRIBUTO_ICMS, "
            "GERA_CREDITO_DEBITO_ICMS, TRIBUTO_IPI, GERA_CREDITO_DEBITO_IPI, TRIBUTO_PIS, "
            "TRIBUTO_COFINS) VALUES (1, '2.102.01', '040', '1', '02', '1', NULL, NULL)");
        for (const char* cfop : {"1.403.01", "2.403.01"}) {
            executa(QStringLiteral(
                        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, TRIBUTO_ICMS, "
                        "GERA_CREDITO_DEBITO_ICMS, TRIBUTO_IPI, GERA_CREDITO_DEBITO_IPI, "
                        "TRIBUTO_PIS, TRIBUTO_COFINS) VALUES (1, '%1', '060', '1', '03', '1', "
                        "'70', '70')")
                        .arg(QLatin1String(cfop))
                        .toStdString());
        }
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                "(1, '1.1.01', 'COMPRAS')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                "(1, '1.1.02', 'DESPESAS')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE) VALUES (501, 'FORNECEDOR SP', "
            "(SELECT MIN(CADASTRO) FROM CAD_CIDADE WHERE ESTADO = 'SP'))");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE) VALUES (502, 'FORNECEDOR MG', "
            "(SELECT MIN(CADASTRO) FROM CAD_CIDADE WHERE ESTADO = 'MG'))");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, TRIBUTO_ICMS) VALUES "
                "(1, 70, 'PRODUTO ST', '060')");
        // Which item rows the database's triggers saw rewritten.
        executa("CREATE TABLE TESTE_ITEM_DISPARO (NUMERO INTEGER, SEQ INTEGER)");
        executa(
            "CREATE TRIGGER TESTE_ITEM_DISPARO_AU FOR MOV_IT_NOTA_FISCAL_COMPRA AFTER UPDATE AS "
            "BEGIN INSERT INTO TESTE_ITEM_DISPARO VALUES (NEW.NUMERO, NEW.SEQ); END");
    }

    void reabre() {
        janela_.reset();
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
    }

    void nota(int numero, int fornecedor, const char* recebimento, const char* plano) {
        executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, "
                               "RECEBIMENTO, PLANO_CONTAS, BASE_PIS, VALOR_PIS, BASE_COFINS, "
                               "VALOR_COFINS) VALUES (1, %1, %2, '%3', %4, 999, 99, 999, 99)")
                    .arg(numero)
                    .arg(fornecedor)
                    .arg(QLatin1String(recebimento), sql(plano))
                    .toStdString());
    }

    void item(const Item& i, int produto = 0) {
        const bool com_pis = i.pis_cofins != nullptr;
        const double base = dinheiro(i.total);
        executa(
            QStringLiteral(
                "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, TOTAL, "
                "NATUREZA_OPERACAO, TRIBUTO_ICMS, ALIQUOTA_ICMS, TRIBUTO_IPI, ALIQUOTA_IPI, "
                "TRIBUTO_PIS, ALIQUOTA_PIS, BASE_PIS, VALOR_PIS, TRIBUTO_COFINS, ALIQUOTA_COFINS, "
                "BASE_COFINS, VALOR_COFINS, INDICADOR_PERIODO_APURACAO_IPI, PLANO_CONTAS) VALUES "
                "(1, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %10, %14, %12, %15, "
                "%16, %17)")
                .arg(i.nota)
                .arg(i.seq)
                .arg(produto ? QString::number(produto) : QStringLiteral("NULL"))
                .arg(i.total)
                .arg(sql(i.natureza), sql(i.icms))
                .arg(i.aliquota_icms)
                .arg(sql(i.ipi))
                .arg(i.aliquota_ipi)
                .arg(sql(i.pis_cofins))
                .arg(com_pis ? QString::number(kPis) : QStringLiteral("NULL"))
                .arg(com_pis ? QString::number(base) : QStringLiteral("NULL"))
                .arg(com_pis ? QString::number(dinheiro(base * kPis / 100)) : QStringLiteral("NULL"))
                .arg(com_pis ? QString::number(kCofins) : QStringLiteral("NULL"))
                .arg(com_pis ? QString::number(dinheiro(base * kCofins / 100))
                             : QStringLiteral("NULL"))
                .arg(sql(i.periodo), sql(i.plano))
                .toStdString());
    }

    // Invoice 1 of January with one item to fill.
    void notaDeUmItem() {
        nota(1, 501, "2024-01-10", "1.1.01");
        item({1, 1, "1.102.01", nullptr, 18, nullptr, 0, 100.00, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr});
    }

    // Runs 2.5.2 answering the messages in turn and typing the dates into the prompts.
    QStringList executaSped(std::vector<bool> respostas, std::vector<const char*> datas = {
                                                              "01012024", "31012024"}) {
        mensagens();
        messages().answers.assign(respostas.begin(), respostas.end());
        auto* acao = janela_->findChild<QAction*>(QLatin1String(kSped));
        EXPECT_NE(acao, nullptr);
        EXPECT_TRUE(acao && acao->isEnabled());
        std::vector<std::function<void(Driver&)>> roteiros;
        for (const char* d : datas) {
            roteiros.push_back(data(d));
        }
        const QStringList abertas = comJanelas([acao] { acao->trigger(); }, std::move(roteiros));
        EXPECT_EQ(abertas.size(), static_cast<qsizetype>(datas.size())) << abertas.join(u' ').toStdString();
        EXPECT_TRUE(messages().answers.empty()) << "fewer messages than scripted";
        return mensagens();
    }

    QStringList gatilhos() {
        return linhas(QStringLiteral(
            "SELECT TRIM(RDB$TRIGGER_NAME) || '=' || COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM "
            "RDB$TRIGGERS WHERE RDB$RELATION_NAME IN ('MOV_NOTA_FISCAL_COMPRA', "
            "'MOV_IT_NOTA_FISCAL_COMPRA') AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    }
    QStringList itens() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, SEQ, NATUREZA_OPERACAO, TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, "
            "ALIQUOTA_PIS, BASE_PIS, VALOR_PIS, TRIBUTO_COFINS, ALIQUOTA_COFINS, BASE_COFINS, "
            "VALOR_COFINS, INDICADOR_PERIODO_APURACAO_IPI, PLANO_CONTAS FROM "
            "MOV_IT_NOTA_FISCAL_COMPRA ORDER BY NUMERO, SEQ"));
    }
    QStringList cabecalhos() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS FROM "
            "MOV_NOTA_FISCAL_COMPRA ORDER BY NUMERO"));
    }
};

// The case table of the task: every item of invoice 1 in January, one refused invoice, one
// invoice out of the period. Values are read back as the database keeps them.
const Item kItens[] = {
    // empty ICMS, nature "000" with credit, rate 18: the nature's; empty IPI, nature "50"
    // without credit, rate 0: "49"; PIS/COFINS from the company's rates
    {1, 1, "1.102.01", nullptr, 18, nullptr, 0, 100.00, nullptr, nullptr, nullptr,
     "1.102.01", "000", "49", "50"},
    // blank ICMS, rate 0: "090"
    {1, 2, "1.102.01", "   ", 0, nullptr, 0, 33.33, nullptr, nullptr, nullptr,
     "1.102.01", "090", "49", "50"},
    // nature without credit, codes 40 and 02 at rate 0: the nature's; no PIS/COFINS in it
    {1, 3, "2.102.01", nullptr, 0, nullptr, 0, 50.00, nullptr, nullptr, nullptr,
     "2.102.01", "040", "02", nullptr},
    // four codes filled: kept, with their period and account, and counted in the totals
    {1, 4, "1.102.01", "010", 18, "00", 10, 80.00, "01", "1", "1.1.02",
     "1.102.01", "010", "00", "01"},
    // a nature the company lacks: codes stay empty, period and account still filled
    {1, 5, "5.949.99", nullptr, 18, nullptr, 0, 10.00, nullptr, nullptr, nullptr,
     "5.949.99", nullptr, nullptr, nullptr},
    // code 60 from a supplier in another state, but this company is not the configured one
    {2, 1, "1.102.01", "060", 0, nullptr, 0, 20.00, nullptr, nullptr, nullptr,
     "1.102.01", "060", "49", "50"},
};

TEST_F(SuporteFiscaisTest, DadosDoSpedPelaTabelaDeCasosComOsGatilhosDesligadosSoDuranteAExecucao) {
    // An old database whose items outlived their nature: no key ties them to it.
    const QString chave =
        linhas(QStringLiteral(
                   "SELECT TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS RC JOIN "
                   "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE "
                   "RC.RDB$RELATION_NAME = 'MOV_IT_NOTA_FISCAL_COMPRA' AND RC.RDB$CONSTRAINT_TYPE "
                   "= 'FOREIGN KEY' AND S.RDB$FIELD_NAME = 'NATUREZA_OPERACAO'"))
            .value(0);
    ASSERT_FALSE(chave.isEmpty());
    executa(QStringLiteral("ALTER TABLE MOV_IT_NOTA_FISCAL_COMPRA DROP CONSTRAINT %1")
                .arg(chave)
                .toStdString());
    nota(1, 501, "2024-01-10", "1.1.01");
    nota(2, 502, "2024-01-31", "1.1.01");
    nota(3, 501, "2024-02-01", "1.1.01");  // out of the period
    // Its account is not in the chart: the database refuses its items, and so the invoice.
    nota(4, 501, "2024-01-15", "9.9.99");
    for (const Item& i : kItens) {
        item(i);
    }
    item({3, 1, "1.102.01", nullptr, 18, nullptr, 0, 40.00, nullptr, nullptr, nullptr,
          "1.102.01", nullptr, nullptr, nullptr});
    item({4, 1, "1.102.01", nullptr, 18, nullptr, 0, 40.00, nullptr, nullptr, nullptr,
          "1.102.01", nullptr, nullptr, nullptr});
    const QStringList antes = gatilhos();
    const QStringList itens_antes = itens();
    const QStringList cabecalhos_antes = cabecalhos();

    const QStringList m = executaSped({true, true, true, true});

    ASSERT_EQ(m.size(), 4) << m.join(u'\n').toStdString();
    EXPECT_EQ(m[0], kAviso);
    EXPECT_EQ(m[1], kPergunta);
    EXPECT_TRUE(m[2].contains(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA")) &&
                m[2].contains(QStringLiteral("9.9.99")))
        << m[2].toStdString();
    EXPECT_EQ(m[3], kFinal);

    // What each item of the table holds now, as the test works it out.
    const QString nulo = QStringLiteral("<null>");
    const auto texto = [&nulo](const char* t) { return t ? QString::fromLatin1(t) : nulo; };
    const auto numero = [](double v) { return QString::number(v); };
    QStringList esperado;
    double soma[4] = {0, 0, 0, 0};
    for (const Item& i : kItens) {
        const bool pis = i.pis_cofins_final != nullptr;
        const double base = dinheiro(i.total);
        const double valores[4] = {base, dinheiro(base * kPis / 100), base,
                                   dinheiro(base * kCofins / 100)};
        if (i.nota == 1 && pis) {
            for (int k = 0; k < 4; ++k) {
                soma[k] += valores[k];
            }
        }
        const QString p = pis ? numero(kPis) : nulo;
        const QString c = pis ? numero(kCofins) : nulo;
        esperado << QStringList{QString::number(i.nota),
                                QString::number(i.seq),
                                texto(i.natureza_final),
                                texto(i.icms_final),
                                texto(i.ipi_final),
                                texto(i.pis_cofins_final),
                                p,
                                pis ? numero(valores[0]) : nulo,
                                pis ? numero(valores[1]) : nulo,
                                texto(i.pis_cofins_final),
                                c,
                                pis ? numero(valores[2]) : nulo,
                                pis ? numero(valores[3]) : nulo,
                                i.periodo ? texto(i.periodo) : QStringLiteral("0"),
                                i.plano ? texto(i.plano) : QStringLiteral("1.1.01")}
                        .join(u'|');
    }
    const QStringList depois = itens();
    // Invoices 3 (out of the period) and 4 (refused) as they were.
    esperado << itens_antes.filter(QRegularExpression(QStringLiteral("^[34]\\|")));
    EXPECT_EQ(depois, esperado);

    const QStringList cab = cabecalhos();
    ASSERT_EQ(cab.size(), 4);
    EXPECT_EQ(cab[0], QStringList({QStringLiteral("1"), numero(dinheiro(soma[0])),
                                   numero(dinheiro(soma[1])), numero(dinheiro(soma[2])),
                                   numero(dinheiro(soma[3]))})
                          .join(u'|'));
    // The header is the items' sum, whatever it held.
    EXPECT_EQ(cab[0], linhas(QStringLiteral(
                          "SELECT NUMERO, CAST(SUM(BASE_PIS) AS NUMERIC(18, 2)), "
                          "CAST(SUM(VALOR_PIS) AS NUMERIC(18, 2)), CAST(SUM(BASE_COFINS) AS "
                          "NUMERIC(18, 2)), CAST(SUM(VALOR_COFINS) AS NUMERIC(18, 2)) FROM "
                          "MOV_IT_NOTA_FISCAL_COMPRA WHERE NUMERO = 1 GROUP BY NUMERO"))
                          .value(0));
    EXPECT_EQ(cab[2], cabecalhos_antes[2]);
    EXPECT_EQ(cab[3], cabecalhos_antes[3]);

    // No trigger of the tables saw the rewrite, and afterwards each is as it was.
    EXPECT_EQ(gatilhos(), antes);
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM TESTE_ITEM_DISPARO")).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM CAD_GATILHO_DESLIGADO")).isEmpty());
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET TOTAL = TOTAL WHERE NUMERO = 3");
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM TESTE_ITEM_DISPARO")),
              QStringList{QStringLiteral("3|1")});
}

// The CFOP of a tax-substitution item is rewritten only for the configured company: the item's
// code 60, or else the product's, gives 2.403.01 from a supplier of another state and 1.403.01
// from one of the company's state.
TEST_F(SuporteFiscaisTest, CfopDeSubstituicaoSoParaAEmpresaConfigurada) {
    nota(1, 502, "2024-01-10", "1.1.01");
    nota(2, 501, "2024-01-10", "1.1.01");
    item({1, 1, "1.102.01", "060", 0, nullptr, 0, 20.00, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr});
    item({2, 1, "1.102.01", nullptr, 0, nullptr, 0, 20.00, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr},
         70);
    item({2, 2, "1.102.01", "000", 18, nullptr, 0, 20.00, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr});
    struct Caso {
        const char* ini;
        QStringList cfops;
    };
    const Caso casos[] = {
        {"", {"1|1|1.102.01", "2|1|1.102.01", "2|2|1.102.01"}},
        {"CNPJ_Substituicao_Tributaria=99.999.999/0001-91\r\n",
         {"1|1|1.102.01", "2|1|1.102.01", "2|2|1.102.01"}},
        {"CNPJ_Substituicao_Tributaria=11.444.777/0001-61\r\n",
         {"1|1|2.403.01", "2|1|1.403.01", "2|2|1.102.01"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ini);
        // Each run starts from the items as written.
        executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET NATUREZA_OPERACAO = '1.102.01', "
                "TRIBUTO_ICMS = CASE WHEN NUMERO = 2 AND SEQ = 1 THEN NULL ELSE TRIBUTO_ICMS END, "
                "TRIBUTO_IPI = NULL, TRIBUTO_PIS = NULL, TRIBUTO_COFINS = NULL");
        IniSuporte ini(c.ini);
        const QStringList m = executaSped({true, true, true});
        EXPECT_EQ(m.value(2), kFinal);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, NATUREZA_OPERACAO FROM "
                                        "MOV_IT_NOTA_FISCAL_COMPRA ORDER BY NUMERO, SEQ")),
                  c.cfops);
    }
    // The rewritten item takes its codes from the substitution nature.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS FROM "
                                    "MOV_IT_NOTA_FISCAL_COMPRA WHERE NUMERO = 2 AND SEQ = 1")),
              QStringList{QStringLiteral("060|03|70")});
}

// The rates are checked before the dates, and the dates before anything is touched; "Não"
// changes nothing.
TEST_F(SuporteFiscaisTest, AliquotasEDatasAntesDeTudo) {
    notaDeUmItem();
    const QStringList itens_antes = itens();
    const QStringList antes = gatilhos();
    struct Caso {
        const char* empresa;  // SET of CAD_EMPRESA
        std::vector<bool> respostas;
        std::vector<const char*> datas;
        QString ultima;
    };
    const std::vector<Caso> casos = {
        {"ALIQUOTA_PIS = 1.65", {true, false}, {}, kPergunta},
        {"ALIQUOTA_PIS = 0", {true, true, true}, {},
         QStringLiteral("Atenção: Alíquota do PIS não Configurado no Sistema. Verifique...")},
        {"ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = NULL", {true, true, true}, {},
         QStringLiteral("Atenção: Alíquota do COFINS não Configurado no Sistema. Verifique...")},
        {"ALIQUOTA_COFINS = 7.6", {true, true, true}, {nullptr},
         QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...")},
        {"ALIQUOTA_COFINS = 7.6", {true, true, true}, {"01012024", nullptr},
         QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique...")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ultima.toStdString());
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET %1 WHERE CADASTRO = 1")
                    .arg(QLatin1String(c.empresa))
                    .toStdString());
        reabre();
        const QStringList m = executaSped(c.respostas, c.datas);
        EXPECT_EQ(m.size(), static_cast<qsizetype>(c.respostas.size()));
        EXPECT_EQ(m.value(0), kAviso);
        EXPECT_EQ(m.value(m.size() - 1), c.ultima);
        EXPECT_EQ(itens(), itens_antes);
        EXPECT_EQ(gatilhos(), antes);
        EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM CAD_GATILHO_DESLIGADO")).isEmpty());
    }
}

// Another workstation attached: after the notice, question and dates the run is refused with
// the attachment named, and no row nor trigger changes.
TEST_F(SuporteFiscaisTest, OutraEstacaoConectadaRecusaSemMudarNada) {
    notaDeUmItem();
    const QStringList itens_antes = itens();
    const QStringList antes = gatilhos();
    db::Connection outra(banco().params());
    outra.connect();
    db::Statement st(outra, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    st.execute();
    ASSERT_TRUE(st.next());
    const QString id = st.field(0).asString();
    st.close();

    const QStringList m = executaSped({true, true, true});

    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[2].startsWith(QStringLiteral(
        "Atenção: Existem outras estações conectadas ao banco de dados. Feche o sistema nelas e "
        "tente novamente.\n\nConexão %1 - Usuário ").arg(id)))
        << m[2].toStdString();
    EXPECT_EQ(itens(), itens_antes);
    EXPECT_EQ(gatilhos(), antes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("1")});
}

}  // namespace suporte_fiscais_teste
}  // namespace zx::test
