// The print options of a receivable document, worked through the window on the template
// database: the switches, the day's receipt, the boleto accounts, the report library's routines
// and the customer's open titles on paper and in text mode.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace zx::test {
namespace {

const QString kTela = QStringLiteral("frmmov_contas_receber_opcao_impressao");
const QString kTelaBoleto = QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario");

const char* const kTodas[] = {"rbrecibo",         "rbboleto_bancario",       "rbnota_promissoria", "rbcarne_cobranca",
                              "rbtitulos_aberto", "rbcontrato_compra_venda", "rbduplicata",        "rbcomprovante_entrega"};

class OpcaoImpressaoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        referenciasTitulo();
        executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'PROTESTAR')");
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', NUMERO = 45, BAIRRO = 'CENTRO', CEP = '87000-000', "
                "CNPJ_CPF = '111.444.777-35', FONE_01 = '(44)3222-1111' WHERE CADASTRO = 12");
        empresa("NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95'");
        // The report library reads this database through an INI of its own; the text mode writes
        // to a file and reads its template from the server folder.
        diretorio_programa.clear();
        ASSERT_TRUE(QFile::link(QString::fromStdString(dm->Firebird.params().database), dir_.filePath(QStringLiteral("DADOS.FDB"))));
        lpt1_ = dir_.filePath(QStringLiteral("lpt1.prn"));
        QFile ini(dir_.filePath(QStringLiteral("zentorix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\nLPT1=%2\n").arg(dir_.path(), lpt1_).toUtf8());
        ini.close();
        qputenv("ZX_INI", ini.fileName().toLocal8Bit());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("docs")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZX_DOCS_DIR "/titulo_em_aberto_cliente.txt"),
                                dir_.filePath(QStringLiteral("docs/titulo_em_aberto_cliente.txt"))));
        servidor_ = diretorio_servidor;
        porta_ = porta_lpt1;
        diretorio_servidor = dir_.path();
        porta_lpt1 = dir_.filePath(QStringLiteral("titulos.txt"));

        documento_referencia = QStringLiteral("001");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 345;
        serie_documento = QStringLiteral("7");
        data_pagamento = kHoje;
        valor_juros_calculado = 2;
        numero_recibo = -1;
    }
    void TearDown() override {
        qunsetenv("ZX_INI");
        diretorio_servidor = servidor_;
        porta_lpt1 = porta_;
        ContasReceberTest::TearDown();
    }

    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // Ticks the option and presses "Selecionar"; the windows it opened, each worked by its script.
    QStringList seleciona(const char* opcao, std::vector<std::function<void(Driver&)>> roteiros = {}) {
        auto j = janela();
        Driver d(j.get());
        d.clica(QString::fromLatin1(opcao));
        return comJanelas([&] { d.clica(QStringLiteral("btnselecionar")); }, std::move(roteiros));
    }

    static TituloTeste documento(int parcela = 1) {
        TituloTeste t;
        t.numero = 345;
        t.parcela = parcela;
        t.caixa = QStringLiteral("001");
        t.serie = QStringLiteral("7");
        return t;
    }

    QTemporaryDir dir_;
    QString lpt1_;
    QString servidor_, porta_;
};

// ---- the options and their switches

TEST_F(OpcaoImpressaoTest, SwitchedOptionsFollowTheirCompanySwitches) {
    static const std::pair<const char*, const char*> kChaves[] = {
        {"IMPRIME_BOLETO_BANCARIO", "rbboleto_bancario"},
        {"IMPRIME_NOTA_PROMISSORIA", "rbnota_promissoria"},
        {"IMPRIME_CARNE_COBRANCA", "rbcarne_cobranca"},
        {"IMPRIME_CONTRATO_COMPRA_VENDA", "rbcontrato_compra_venda"},
        {"IMPRIME_DUPLICATA", "rbduplicata"},
    };
    // Each switch on alone, then all off.
    for (int ligada = 0; ligada <= 5; ++ligada) {
        SCOPED_TRACE(ligada);
        std::string atribuicoes;
        for (int i = 0; i < 5; ++i) {
            atribuicoes += std::string(i ? ", " : "") + kChaves[i].first + (i == ligada ? " = '2'" : " = '1'");
        }
        empresa(atribuicoes);
        auto j = janela();
        Driver d(j.get());
        for (const char* opcao : kTodas) {
            bool esperado = true;
            for (int i = 0; i < 5; ++i) {
                if (QLatin1String(opcao) == QLatin1String(kChaves[i].second)) {
                    esperado = i == ligada;
                }
            }
            EXPECT_EQ(d.habilitado(QString::fromLatin1(opcao)), esperado) << opcao;
            EXPECT_FALSE(d.controle<QRadioButton>(QString::fromLatin1(opcao))->isChecked()) << opcao << " ticked on opening";
        }
    }
}

// ---- the day's receipt

TEST_F(OpcaoImpressaoTest, TheReceiptCoversEveryPaymentOfTheDayAndStopsAfterAFailedSave) {
    struct Caso {
        const char* nome;
        int instrucao_primeiro;  // 0: no instruction on the first title
        bool paga_hoje;
        QString recibo;  // the stored row, "" for none
        bool abre_recibo;
    };
    static const Caso kCasos[] = {
        // Two titles paid today (30.00 + 45.50); yesterday's payment and another customer's stay out.
        {"two titles today", 2, true, QStringLiteral("12|2024-06-20|75.5|PAGTO DOS TITULOS|Receita|2"), true},
        {"nothing paid today", 2, false, QString(), true},
        // The first title names an instruction that does not exist: the receipt row is refused.
        {"refused save", 99, true, QString(), false},
    };
    // The receipt's audit row belongs to the receipt window's screen.
    if (linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_recibo'")).isEmpty()) {
        executa("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) SELECT MAX(CADASTRO) + 1, 'frmmov_recibo', "
                "'Emissão de Recibo' FROM CAD_TELA_SISTEMA");
    }
    const QString tela_recibo = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_recibo'")).value(0);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_RECIBO");
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        const TituloTeste primeiro = documento(1), segundo = documento(2);
        TituloTeste outro = documento(1);
        outro.cliente = kIsento;
        for (const TituloTeste& t : {primeiro, segundo, outro}) {
            titulo(t);
        }
        executa("UPDATE MOV_CONTAS_RECEBER SET INSTRUCAO_COBRANCA = 1");
        executa("UPDATE MOV_CONTAS_RECEBER SET INSTRUCAO_COBRANCA = " + std::to_string(c.instrucao_primeiro) +
                " WHERE CLIENTE = 12 AND PARCELA = 1");
        pagamento(primeiro, 1, kHoje.addDays(-1), 100);
        if (c.paga_hoje) {
            pagamento(primeiro, 2, kHoje, 30);
            pagamento(segundo, 1, kHoje, 45.5);
            pagamento(outro, 1, kHoje, 10);
        }
        TelaSubstituta recibo(QStringLiteral("frmmov_recibo"));
        mensagens();
        seleciona("rbrecibo");
        const QStringList m = mensagens();
        const QStringList rows = linhas(QStringLiteral(
            "SELECT PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA FROM MOV_RECIBO"));
        EXPECT_EQ(rows, c.recibo.isEmpty() ? QStringList() : QStringList{c.recibo});
        EXPECT_EQ(recibo.aberturas, c.abre_recibo ? 1 : 0);
        EXPECT_EQ(m.isEmpty(), c.abre_recibo) << m.join(QLatin1Char('\n')).toStdString();
        if (c.recibo.isEmpty()) {
            EXPECT_EQ(numero_recibo, 0);
            continue;
        }
        const QStringList numero = linhas(QStringLiteral("SELECT NUMERO FROM MOV_RECIBO"));
        EXPECT_EQ(QString::number(numero_recibo), numero.value(0)) << "the receipt window opens on the stored number";
        EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT TELA_SISTEMA FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_RECIBO' "
                                                 "AND STATUS = 'Inclusão' AND TEXTO LIKE '%[NUMERO] = [") +
                                  numero.value(0) + QStringLiteral("]%'")),
                  QStringList{tela_recibo});
    }
}

// ---- boletos

class BoletoSubstituto : public QDialog {
public:
    struct Registro {
        int cliques = 0;
        int conta = -1;
        bool visivel = false;
    };
    BoletoSubstituto(Registro& r, QWidget* pai) : QDialog(pai) {
        setObjectName(kTelaBoleto);
        auto* b = new QPushButton(QStringLiteral("Imprimir"), this);
        b->setObjectName(QStringLiteral("btnimprimir"));
        connect(b, &QPushButton::clicked, this, [this, &r] {
            ++r.cliques;
            r.conta = conta_selecionada;
            r.visivel = isVisible();
        });
        (new QVBoxLayout(this))->addWidget(b);
    }
};

TEST_F(OpcaoImpressaoTest, BoletosGoToTheOnlyAccountUnseenOrLetTheUserPickOne) {
    struct Caso {
        const char* contas;  // accounts that issue boletos
        QStringList abertas;
        int cliques;
        int conta;
        QString mensagem;
    };
    const Caso casos[] = {
        {"0", {}, 0, -1,
         QStringLiteral("Nenhuma Conta Bancária está Configurada para Gerar Boleto Bancário. Verifique...")},
        {"2", {}, 1, kBanco, {}},
        {"2, 3", {kTelaBoleto}, 0, 0, {}},
    };
    empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contas);
        executa("UPDATE CAD_CONTA SET GERA_BOLETO_BANCARIO = '1'");
        executa(std::string("UPDATE CAD_CONTA SET GERA_BOLETO_BANCARIO = '2' WHERE CADASTRO IN (") + c.contas + ")");
        BoletoSubstituto::Registro r;
        registerScreen(kTelaBoleto, [&r](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<BoletoSubstituto>(r, pai);
        });
        conta_selecionada = -1;
        mensagens();
        const QStringList abertas = seleciona("rbboleto_bancario", {[](Driver&) {}});
        unregisterScreen(kTelaBoleto);
        const QStringList m = mensagens();
        EXPECT_EQ(abertas, c.abertas);
        EXPECT_EQ(r.cliques, c.cliques);
        EXPECT_FALSE(r.visivel) << "printed without showing the window";
        if (c.cliques) {
            EXPECT_EQ(r.conta, c.conta);
        } else {
            EXPECT_EQ(conta_selecionada, c.conta);
        }
        EXPECT_EQ(m.size(), c.mensagem.isEmpty() ? 0 : 1) << m.join(QLatin1Char('\n')).toStdString();
        if (!c.mensagem.isEmpty()) {
            EXPECT_TRUE(m.value(0).endsWith(c.mensagem)) << m.value(0).toStdString();
        }
    }
}

// ---- the report library's routines

TEST_F(OpcaoImpressaoTest, EachLibraryRoutineGetsTheDocumentAndAMissingOneDoesNothing) {
    struct Caso {
        const char* opcao;
        const char* atribuicoes;
        bool texto;          // text mode on LPT1, else the preview
        const char* titulo;  // what the routine reached prints
    };
    static const Caso kCasos[] = {
        {"rbboleto_bancario", "OPCAO_BOLETO_BANCARIO = 'DOS'", true, "BOLETO BANCÁRIO"},
        {"rbnota_promissoria", "OPCAO_NOTA_PROMISSORIA = 'DOS / WINDOWS'", false, "NOTA PROMISSÓRIA"},
        {"rbnota_promissoria", "OPCAO_NOTA_PROMISSORIA = 'DOS'", true, "NOTA PROMISSÓRIA"},
        {"rbnota_promissoria", "OPCAO_NOTA_PROMISSORIA = 'WINDOWS'", false, "NOTA PROMISSÓRIA"},
        {"rbcarne_cobranca", "OPCAO_CARNE_COBRANCA = 'DOS'", true, "CARNÊ DE PAGAMENTO"},
        {"rbcarne_cobranca", "OPCAO_CARNE_COBRANCA = 'WINDOWS'", false, "CARNÊ DE PAGAMENTO"},
        {"rbduplicata", "OPCAO_DUPLICATA = 'DOS'", true, "DUPLICATA"},
        {"rbduplicata", "OPCAO_DUPLICATA = 'WINDOWS'", false, "DUPLICATA"},
    };
    empresa("IMPRIME_BOLETO_BANCARIO = '2', IMPRIME_NOTA_PROMISSORIA = '2', IMPRIME_CARNE_COBRANCA = '2', "
            "IMPRIME_DUPLICATA = '2'");
    titulo(documento(1));
    titulo(documento(2));
    // A title of the same number under other series, till or customer must not be printed.
    TituloTeste estranho = documento(3);
    estranho.serie = QStringLiteral("345");
    titulo(estranho);
    const QString pdf = dir_.filePath(QStringLiteral("documento.pdf"));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.opcao) + " " + c.atribuicoes);
        empresa(c.atribuicoes);
        QFile::remove(lpt1_);
        QFile::remove(pdf);
        mensagens();
        const QStringList abertas = seleciona(c.opcao, {[&](Driver& v) {
                                                  static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf);
                                              }});
        EXPECT_TRUE(mensagens().isEmpty());
        QString impresso;
        if (c.texto) {
            EXPECT_TRUE(abertas.isEmpty());
            QFile f(lpt1_);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            impresso = QString::fromLatin1(f.readAll());
        } else {
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
            impresso = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
            EXPECT_TRUE(impresso.contains(QString::fromUtf8(c.titulo))) << impresso.toStdString();
        }
        for (const char* e : {"12 - MARIA DAS DORES", "345/1", "345/2"}) {
            EXPECT_TRUE(impresso.contains(QLatin1String(e))) << e << "\n" << impresso.toStdString();
        }
        EXPECT_FALSE(impresso.contains(QStringLiteral("345/3"))) << impresso.toStdString();
    }

    // No library beside the program, or one that lacks the routines: nothing, and nothing said.
    QTemporaryDir vazia, outra;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZX_OUTRA_BIBLIOTECA), outra.filePath(QStringLiteral("Zentorix.so"))));
    for (const QString& pasta : {vazia.path(), outra.path()}) {
        diretorio_programa = pasta;
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(pasta.toStdString() + " " + c.opcao);
            empresa(c.atribuicoes);
            QFile::remove(lpt1_);
            mensagens();
            EXPECT_TRUE(seleciona(c.opcao).isEmpty());
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_FALSE(QFile::exists(lpt1_));
        }
    }
    diretorio_programa.clear();
}

}  // namespace
}  // namespace zx::test
