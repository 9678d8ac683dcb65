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
#include "support/leituras_tabela.h"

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

// Opens the print options window of one receivable document, ticks an option and checks what is
// opened, stored or printed. The base fixture points the program and its report library at a
// temporary folder holding a link to the database, an INI and the text template, and it sets the
// globals that identify the document. seleciona() is the usual way in: it opens a fresh window,
// presses "Selecionar" and runs one script for each window that follows. TitulosAbertoTest builds
// on this with interest cases and reads the listing back from the text viewer or from a PDF.
// Company switches, globals and titles must be stored before the window opens.
const QString kTela = QStringLiteral("frmmov_contas_receber_opcao_impressao");
const QString kTelaBoleto = QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario");

// The options in the window. Five of them hang on a company switch; the receipt, the open titles
// and the delivery slip are expected to be enabled whatever the switches say.
const char* const kTodas[] = {"rbrecibo",         "rbboleto_bancario",       "rbnota_promissoria", "rbcarne_cobranca",
                              "rbtitulos_aberto", "rbcontrato_compra_venda", "rbduplicata",        "rbcomprovante_entrega"};

class OpcaoImpressaoTest : public ContasReceberTest {
protected:
    // The order matters: the folder and the INI have to be complete before ZX_INI names them, and
    // the old globals are kept before they are replaced.
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // Instruction 2 is told apart from instruction 1 in the receipt tests, and 99 is left
        // unregistered for the refused save.
        executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'PROTESTAR')");
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', NUMERO = 45, BAIRRO = 'CENTRO', CEP = '87000-000', "
                "CNPJ_CPF = '111.444.777-35', FONE_01 = '(44)3222-1111' WHERE CADASTRO = 12");
        empresa("NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95'");
        // The report library reads this database through an INI of its own; the text mode writes
        // to a file and reads its template from the server folder.
        diretorio_programa.clear();
        // A link and not a copy, so the library sees the rows a test stores later on.
        ASSERT_TRUE(QFile::link(QString::fromStdString(dm->Firebird.params().database), dir_.filePath(QStringLiteral("DADOS.FDB"))));
        // There are two text outputs: the library's routines write to this file, named in the INI,
        // while the program's own text mode writes to porta_lpt1.
        lpt1_ = dir_.filePath(QStringLiteral("lpt1.prn"));
        QFile ini(dir_.filePath(QStringLiteral("zentorix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\nLPT1=%2\n").arg(dir_.path(), lpt1_).toUtf8());
        ini.close();
        // The environment belongs to the whole process, so TearDown removes the variable again.
        qputenv("ZX_INI", ini.fileName().toLocal8Bit());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("docs")));
        // Copied into the test's folder because one test deletes it to see what happens without a
        // template.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZX_DOCS_DIR "/titulo_em_aberto_cliente.txt"),
                                dir_.filePath(QStringLiteral("docs/titulo_em_aberto_cliente.txt"))));
        // Kept for TearDown, since the two globals below are shared with the tests that follow.
        servidor_ = diretorio_servidor;
        porta_ = porta_lpt1;
        diretorio_servidor = dir_.path();
        porta_lpt1 = dir_.filePath(QStringLiteral("titulos.txt"));

        // These globals name the document that the options print. They have to agree with the
        // titles documento() builds: till 001, number 345, series 7.
        documento_referencia = QStringLiteral("001");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 345;
        serie_documento = QStringLiteral("7");
        data_pagamento = kHoje;
        valor_juros_calculado = 2;
        // Neither 0 nor a real number, so a 0 found later must have been written by the window.
        numero_recibo = -1;
    }
    // The library's INI and the folders are released before the base class takes down the rest.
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
        // The window stays alive until comJanelas has returned, as the windows opened from it are
        // worked in the meantime.
        auto j = janela();
        Driver d(j.get());
        d.clica(QString::fromLatin1(opcao));
        return comJanelas([&] { d.clica(QStringLiteral("btnselecionar")); }, std::move(roteiros));
    }

    // Instalments of one document differ in parcela alone; the remaining fields match the globals
    // set in SetUp.
    static TituloTeste documento(int parcela = 1) {
        TituloTeste t;
        t.numero = 345;
        t.parcela = parcela;
        t.caixa = QStringLiteral("001");
        t.serie = QStringLiteral("7");
        return t;
    }

    // Deleted with the fixture, together with the link, but not the database behind the link.
    QTemporaryDir dir_;
    QString lpt1_;
    QString servidor_, porta_;
};

// ---- the options and their switches

TEST_F(OpcaoImpressaoTest, SwitchedOptionsFollowTheirCompanySwitches) {
    // The position in this table is what the loop below compares with the switch that is on.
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
            // '2' switches an option on and '1' off. With ligada = 1 the text begins
            // IMPRIME_BOLETO_BANCARIO = '1', IMPRIME_NOTA_PROMISSORIA = '2'. With ligada = 5 no
            // index matches, so all are off.
            atribuicoes += std::string(i ? ", " : "") + kChaves[i].first + (i == ligada ? " = '2'" : " = '1'");
        }
        empresa(atribuicoes);
        // A new window for each round, so the switches just stored are the ones it reads on
        // opening.
        auto j = janela();
        Driver d(j.get());
        for (const char* opcao : kTodas) {
            // Stays true for the options that have no switch.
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

TEST_F(OpcaoImpressaoTest, ArrowsMoveBetweenOptionsWithoutTickingAndEscCloses) {
    // The promissory note lies between the other two and is off, so the second press of Down has
    // to jump over it.
    empresa("IMPRIME_BOLETO_BANCARIO = '2', IMPRIME_NOTA_PROMISSORIA = '1', IMPRIME_CARNE_COBRANCA = '2'");
    auto j = janela();
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("rbrecibo"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("rbboleto_bancario"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("rbcarne_cobranca")) << "a disabled option is passed over";
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("rbboleto_bancario"));
    for (const char* opcao : kTodas) {
        EXPECT_FALSE(d.controle<QRadioButton>(QString::fromLatin1(opcao))->isChecked()) << opcao;
    }
    // Nothing ticked: "Selecionar" does nothing.
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnselecionar")); }).isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

// ---- the day's receipt

TEST_F(OpcaoImpressaoTest, TheReceiptCoversEveryPaymentOfTheDayAndStopsAfterAFailedSave) {
    // The three cases separate storing the receipt from opening its window: with nothing paid
    // today no row is stored, yet the window still opens; after a refused save it does not.
    struct Caso {
        const char* nome;
        int instrucao_primeiro;  // 0: no instruction on the first title
        bool paga_hoje;
        QString recibo;  // the stored row, "" for none
        bool abre_recibo;
    };
    // 30.00 + 45.50 = 75.50 is the stored value; the 100.00 of yesterday and the 10.00 of the
    // other customer would show up in it at once. The titles carry instructions 2 and 1, and the
    // receipt takes the 2 of the first.
    static const Caso kCasos[] = {
        // Two titles paid today (30.00 + 45.50); yesterday's payment and another customer's stay out.
        {"two titles today", 2, true, QStringLiteral("12|2024-06-20|75.5|PAGTO DOS TITULOS|Receita|2"), true},
        {"nothing paid today", 2, false, QString(), true},
        // The first title names an instruction that does not exist: the receipt row is refused.
        {"refused save", 99, true, QString(), false},
    };
    // The receipt's audit row belongs to the receipt window's screen.
    if (linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_recibo'")).isEmpty()) {
        // Adds the screen if it is not there, under the next free code, so that the audit row has
        // a screen to point to.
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
        // Same document and instalment, different customer: nothing but the customer keeps its
        // payment out of the sum.
        outro.cliente = kIsento;
        for (const TituloTeste& t : {primeiro, segundo, outro}) {
            titulo(t);
        }
        executa("UPDATE MOV_CONTAS_RECEBER SET INSTRUCAO_COBRANCA = 1");
        // Overrides the 1 just given to all titles, and for the first instalment of customer 12
        // alone.
        executa("UPDATE MOV_CONTAS_RECEBER SET INSTRUCAO_COBRANCA = " + std::to_string(c.instrucao_primeiro) +
                " WHERE CLIENTE = 12 AND PARCELA = 1");
        pagamento(primeiro, 1, kHoje.addDays(-1), 100);
        if (c.paga_hoje) {
            pagamento(primeiro, 2, kHoje, 30);
            pagamento(segundo, 1, kHoje, 45.5);
            pagamento(outro, 1, kHoje, 10);
        }
        // Takes the place of the receipt window and counts how often it was opened.
        TelaSubstituta recibo(QStringLiteral("frmmov_recibo"));
        // Empties the message list, so that what is read after the selection belongs to the
        // selection.
        mensagens();
        seleciona("rbrecibo");
        const QStringList m = mensagens();
        const QStringList rows = linhas(QStringLiteral(
            "SELECT PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA FROM MOV_RECIBO"));
        EXPECT_EQ(rows, c.recibo.isEmpty() ? QStringList() : QStringList{c.recibo});
        EXPECT_EQ(recibo.aberturas, c.abre_recibo ? 1 : 0);
        // Saving takes place under the receipt's screen for the audit, so the caption in the
        // global has to be put back, also after a failure.
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Opção de Impressão")) << "its caption is in force again";
        EXPECT_EQ(m.isEmpty(), c.abre_recibo) << m.join(QLatin1Char('\n')).toStdString();
        if (c.recibo.isEmpty()) {
            // SetUp left -1 here, so the 0 shows that the window reset the number both when
            // nothing was paid and when the save was refused.
            EXPECT_EQ(numero_recibo, 0);
            continue;
        }
        const QStringList numero = linhas(QStringLiteral("SELECT NUMERO FROM MOV_RECIBO"));
        EXPECT_EQ(QString::number(numero_recibo), numero.value(0)) << "the receipt window opens on the stored number";
        // The closing bracket belongs to the pattern: without it, number 1 would also match 12.
        EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT TELA_SISTEMA FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_RECIBO' "
                                                 "AND STATUS = 'Inclusão' AND TEXTO LIKE '%[NUMERO] = [") +
                                  numero.value(0) + QStringLiteral("]%'")),
                  QStringList{tela_recibo});
    }
}

// The receipt's row is added to a dataset opened empty, without reading the receipts already
// issued.
TEST_F(OpcaoImpressaoTest, TheReceiptIsSavedWithoutReadingTheReceiptsAlreadyIssued) {
    // Fills in 3000 receipts in a single statement. They belong to customer 13 and have high
    // numbers, so the new receipt of customer 12 can be picked out by its person.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
            "INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA) "
            "VALUES (1, 100000 + :I, 13, '2024-02-01', 10, 'PAGTO DOS TITULOS', 'Receita', 1); I = I + 1; END END");
    const TituloTeste primeiro = documento(1), segundo = documento(2);
    for (const TituloTeste& t : {primeiro, segundo}) {
        titulo(t);
    }
    executa("UPDATE MOV_CONTAS_RECEBER SET INSTRUCAO_COBRANCA = 2");
    pagamento(primeiro, 1, kHoje, 30);
    pagamento(segundo, 1, kHoje, 45.5);
    TelaSubstituta recibo(QStringLiteral("frmmov_recibo"));
    mensagens();
    // A running count of reads on the table, so the difference between two calls is what matters.
    const auto leituras = [this] {
        return leituras_tabela(banco(), "MOV_RECIBO");
    };
    const long long antes = leituras();
    seleciona("rbrecibo");
    // Reading the 3000 stored receipts would push the difference far above 50; the limit leaves
    // room for the insert and its checks.
    EXPECT_LT(leituras() - antes, 50);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(recibo.aberturas, 1);
    const QStringList rows = linhas(QStringLiteral(
        "SELECT NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA FROM MOV_RECIBO WHERE PESSOA = 12"));
    EXPECT_EQ(rows, QStringList{QString::number(numero_recibo) + QStringLiteral("|12|2024-06-20|75.5|PAGTO DOS TITULOS|Receita|2")});
    // The 3000 receipts from before plus the new one.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_RECIBO")), QStringList{QStringLiteral("3001")});
}

// ---- boletos

class BoletoSubstituto : public QDialog {
public:
    // Lives in the test and not in the window, so it can still be read when the window is gone.
    struct Registro {
        int cliques = 0;
        int conta = -1;
        bool visivel = false;
    };
    // Keeps a reference to the record, which must therefore outlive the window.
    BoletoSubstituto(Registro& r, QWidget* pai) : QDialog(pai) {
        setObjectName(kTelaBoleto);
        auto* b = new QPushButton(QStringLiteral("Imprimir"), this);
        // The option window can reach this button by its object name alone, so the name is part of
        // the agreement between the two windows.
        b->setObjectName(QStringLiteral("btnimprimir"));
        connect(b, &QPushButton::clicked, this, [this, &r] {
            ++r.cliques;
            // Copies the global at the moment of the click, which shows that the account was
            // chosen before printing was started.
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
    // No account gives a message and no window. One account is printed on directly, with the
    // window kept hidden. With two the window is shown, nothing is clicked, and conta_selecionada
    // is 0 so that the user chooses.
    const Caso casos[] = {
        {"0", {}, 0, -1,
         QStringLiteral("Nenhuma Conta Bancária está Configurada para Gerar Boleto Bancário. Verifique...")},
        {"2", {}, 1, kBanco, {}},
        {"2, 3", {kTelaBoleto}, 0, 0, {}},
    };
    empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contas);
        // Clears the flag everywhere first, so a case does not inherit the accounts of the one
        // before. The text "0" then matches no account.
        executa("UPDATE CAD_CONTA SET GERA_BOLETO_BANCARIO = '1'");
        executa(std::string("UPDATE CAD_CONTA SET GERA_BOLETO_BANCARIO = '2' WHERE CADASTRO IN (") + c.contas + ")");
        BoletoSubstituto::Registro r;
        // The factory captures the record by reference, so it is unregistered below before the
        // record goes out of scope.
        registerScreen(kTelaBoleto, [&r](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<BoletoSubstituto>(r, pai);
        });
        // A value that none of the cases expects, so a 0 afterwards was set by the window.
        conta_selecionada = -1;
        mensagens();
        // The script does nothing; it is there for the case in which the window is really shown.
        const QStringList abertas = seleciona("rbboleto_bancario", {[](Driver&) {}});
        unregisterScreen(kTelaBoleto);
        const QStringList m = mensagens();
        EXPECT_EQ(abertas, c.abertas);
        EXPECT_EQ(r.cliques, c.cliques);
        EXPECT_FALSE(r.visivel) << "printed without showing the window";
        // After a click the account seen by the button counts; without one, the value left in the
        // global.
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

TEST_F(OpcaoImpressaoTest, TheEInvoiceWindowRunsItUnseenThroughTheControlsNames) {
    empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    executa("UPDATE CAD_CONTA SET GERA_BOLETO_BANCARIO = '2' WHERE CADASTRO = 2");
    BoletoSubstituto::Registro r;
    registerScreen(kTelaBoleto, [&r](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<BoletoSubstituto>(r, pai);
    });
    // The window is created but never shown, and its controls are found by name. Renaming
    // rbboleto_bancario or btnselecionar would break a caller that works this way.
    auto j = criaTela(kTela);
    ASSERT_NE(j, nullptr);
    j->findChild<QRadioButton*>(QStringLiteral("rbboleto_bancario"))->setChecked(true);
    const QStringList abertas =
        comJanelas([&] { j->findChild<QPushButton*>(QStringLiteral("btnselecionar"))->click(); });
    unregisterScreen(kTelaBoleto);
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(r.cliques, 1);
    EXPECT_EQ(r.conta, kBanco);
    EXPECT_FALSE(j->isVisible());
}

// ---- the report library's routines

TEST_F(OpcaoImpressaoTest, EachLibraryRoutineGetsTheDocumentAndAMissingOneDoesNothing) {
    struct Caso {
        const char* opcao;
        const char* atribuicoes;
        bool texto;          // text mode on LPT1, else the preview
        const char* titulo;  // what the routine reached prints
    };
    // "DOS / WINDOWS" goes to the preview just like "WINDOWS"; "DOS" alone writes text without
    // opening a window.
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
    // The series repeats the document's number and the instalment is 3, so a routine that mixes up
    // number and series would print 345/3, which is checked for below.
    estranho.serie = QStringLiteral("345");
    titulo(estranho);
    const QString pdf = dir_.filePath(QStringLiteral("documento.pdf"));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.opcao) + " " + c.atribuicoes);
        empresa(c.atribuicoes);
        // Both outputs of the previous round are removed, or an old file could pass for the new
        // result.
        QFile::remove(lpt1_);
        QFile::remove(pdf);
        mensagens();
        // The script runs when a preview opens, and saves it as PDF because its text can then be
        // read. In text mode it is not used.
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
            // The heading is checked in the PDF alone; the customer and both instalments are
            // checked in either output.
            EXPECT_TRUE(impresso.contains(QString::fromUtf8(c.titulo))) << impresso.toStdString();
        }
        for (const char* e : {"12 - MARIA DAS DORES", "345/1", "345/2"}) {
            EXPECT_TRUE(impresso.contains(QLatin1String(e))) << e << "\n" << impresso.toStdString();
        }
        EXPECT_FALSE(impresso.contains(QStringLiteral("345/3"))) << impresso.toStdString();
    }

    // No library beside the program, or one that lacks the routines: nothing, and nothing said.
    QTemporaryDir vazia, outra;
    // Copied under the name the program looks for, so this folder does offer a library to load,
    // but one without the routines wanted.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZX_OUTRA_BIBLIOTECA), outra.filePath(QStringLiteral("Zentorix.so"))));
    for (const QString& pasta : {vazia.path(), outra.path()}) {
        diretorio_programa = pasta;
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(pasta.toStdString() + " " + c.opcao);
            empresa(c.atribuicoes);
            QFile::remove(lpt1_);
            mensagens();
            // No script is given, because no window may open.
            EXPECT_TRUE(seleciona(c.opcao).isEmpty());
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_FALSE(QFile::exists(lpt1_));
        }
    }
    // Later tests in the same process should not keep pointing at a temporary folder that is about
    // to be deleted.
    diretorio_programa.clear();
}


// ---- the customer's open titles

class TitulosAbertoTest : public OpcaoImpressaoTest {
protected:
    void SetUp() override {
        OpcaoImpressaoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Ten days of grace put title 1, ten days late, just inside the limit and title 2, eleven
        // days late, just beyond it.
        empresa("DIAS_ATRAZO_TAXA_JUROS_MENSAL = 10");
    }

    // The four titles of the interest cases, and one of another customer.
    void titulosJuros() {
        // With today at 20/06/2024 the due dates are 10/06, 09/06, 20/05 and 30/06. In due-date
        // order the titles come out as 3, 2, 1, 4.
        const std::pair<int, QDate> vencimentos[] = {
            {1, kHoje.addDays(-10)}, {2, kHoje.addDays(-11)}, {3, kHoje.addMonths(-1)}, {4, kHoje.addDays(10)}};
        for (const auto& [numero, vencimento] : vencimentos) {
            TituloTeste t;
            t.numero = numero;
            t.vencimento = vencimento;
            if (numero == 3) {
                // 100 less the 40 paid yesterday. The old due date would give a month of delay,
                // but the days count from that payment.
                t.saldo = 60;
                t.ultimo_pagamento = kHoje.addDays(-1);
            }
            titulo(t);
            if (numero == 3) {
                pagamento(t, 1, kHoje.addDays(-1), 40);
            }
        }
        TituloTeste outro;
        outro.numero = 9;
        // The listing is for one customer, so this title must be missing from the rows and the
        // totals.
        outro.cliente = kIsento;
        titulo(outro);
    }

    // Runs "Títulos em Aberto" with the destination dialog answered (text mode or the screen);
    // the text viewer's contents, or the preview saved as PDF and read back.
    QString imprime(bool texto, QStringList* abertas = nullptr) {
        // Stays empty if the second window never opens, since the text is read inside that
        // window's script.
        QString lido;
        const QString pdf = dir_.filePath(QStringLiteral("titulos.pdf"));
        QFile::remove(pdf);
        // Two scripts in the order of the windows: first the destination dialog, then the viewer
        // or the preview.
        const QStringList a = seleciona(
            "rbtitulos_aberto",
            {[texto](Driver& d) {
                 if (texto) {
                     d.clica(QStringLiteral("cbdos"));
                 }
                 d.clica(QStringLiteral("btnok"));
             },
             [&](Driver& v) {
                 if (texto) {
                     // Has to be read here, while the viewer is still open.
                     lido = v.controle<QPlainTextEdit>(QStringLiteral("mmtexto"))->toPlainText();
                 } else {
                     static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf);
                     lido = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
                 }
             }});
        if (abertas) {
            *abertas = a;
        }
        return lido;
    }

    // The title rows of a text-mode listing, cut at the fields of the template's row line.
    static std::vector<QStringList> linhasTitulos(const QString& texto) {
        // Reads the template from the documents folder and not from the test's copy, so the layout
        // comes from the same source that SetUp copied.
        QFile f(QStringLiteral(ZX_DOCS_DIR "/titulo_em_aberto_cliente.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList modelo = QString::fromUtf8(f.readAll()).split(u'\n');
        // The line after <repete> is the pattern of one title row.
        const QString linha = modelo.value(modelo.indexOf(QStringLiteral("<repete>")) + 1);
        std::vector<std::pair<int, int>> campos;
        // Each run of underscores is one field; a line "__  ____" gives the fields (0, 2) and (4,
        // 4). The columns thus follow the template when its widths change.
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("_+")).globalMatch(linha);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            campos.emplace_back(m.capturedStart(), m.capturedLength());
        }
        std::vector<QStringList> linhas;
        for (const QString& l : texto.split(QRegularExpression(QStringLiteral("\r?\n")))) {
            // A title row is recognised by "NF" filling the first field exactly; headings, rules
            // and totals are passed over.
            if (l.mid(campos[0].first, campos[0].second) != QLatin1String("NF")) {
                continue;
            }
            QStringList valores;
            for (const auto& [inicio, tamanho] : campos) {
                valores << l.mid(inicio, tamanho).trimmed();
            }
            linhas.push_back(valores);
        }
        return linhas;
    }
};

TEST_F(TitulosAbertoTest, InterestOfEachOpenTitleFollowsGraceAndLastPayment) {
    titulosJuros();
    // Number, days late, interest per day, current interest, balance with interest; due-date order.
    struct Caso {
        double taxa;
        std::vector<QStringList> linhas;
    };
    // At 2 % a month title 3 costs 60 * 0.02 / 30 = 0,04 for its one day. Title 2 costs 100 * 0.02
    // / 30 = 0.0667 a day, shown as 0,07, but 11 days make 0.7333 and so 0,73, not 11 times the
    // rounded 0,07. At rate 0 the days late are still shown.
    const Caso casos[] = {
        {2,
         {{"3", "1", "0,04", "0,04", "60,04"},      // partly paid yesterday, due a month ago: one day, no grace
          {"2", "11", "0,07", "0,73", "100,73"},   // 11 days: beyond the 10 of grace, all 11 charged
          {"1", "10", "0,00", "0,00", "100,00"},   // 10 days: not beyond the grace
          {"4", "", "0,00", "0,00", "100,00"}}},   // not yet due
        {0,
         {{"3", "1", "0,00", "0,00", "60,00"},
          {"2", "11", "0,00", "0,00", "100,00"},
          {"1", "10", "0,00", "0,00", "100,00"},
          {"4", "", "0,00", "0,00", "100,00"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.taxa);
        // The listing takes its rate from this global, so changing it between two runs is enough.
        valor_juros_calculado = c.taxa;
        QStringList abertas;
        const QString texto = imprime(true, &abertas);
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualiza_texto")}));
        std::vector<QStringList> obtidas;
        for (const QStringList& l : linhasTitulos(texto)) {
            // document, series, number, instalment, issue, due, value, last payment, paid, days,
            // per day, current interest, balance with interest
            obtidas.push_back({l[2], l[9], l[10], l[11], l[12]});
        }
        EXPECT_EQ(obtidas, c.linhas) << texto.toStdString();
        // The text mode writes this line without accents and without the percent sign, unlike the
        // printed report.
        const QString taxa = QStringLiteral("Taxa de Juros de %1 ao Mes, Calculado ate 20/06/2024")
                                 .arg(c.taxa > 0 ? QStringLiteral("2,00") : QStringLiteral("0,00"));
        EXPECT_TRUE(texto.contains(taxa)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("JOSE ISENTO")));
    }
}

TEST_F(TitulosAbertoTest, ThePrintedListShowsTheHeadingTheTotalsAndTheRate) {
    titulosJuros();
    struct Caso {
        double taxa;
        QStringList totais;  // value, paid, interest, balance with interest
        QString taxa_linha;
    };
    // Four titles of 100 make 400,00; 40,00 was paid yesterday; the interest is 0,04 + 0,73 =
    // 0,77, and 400 - 40 + 0,77 = 360,77.
    const Caso casos[] = {
        {2, {"400,00", "40,00", "0,77", "360,77"}, QStringLiteral("Taxa de Juros de  2,00 %  ao Mês, Calculado até  20/06/2024")},
        {0, {"400,00", "40,00", "0,00", "360,00"}, QStringLiteral("Taxa de Juros de  0,00 %  ao Mês, Calculado até  20/06/2024")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.taxa);
        valor_juros_calculado = c.taxa;
        QStringList abertas;
        const QString texto = imprime(false, &abertas);
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
        // pdftotext lays words out by their position and cannot give back runs of blanks: the
        // heading and the rate line are compared word by word.
        const QString palavras = texto.simplified();
        EXPECT_TRUE(palavras.contains(QStringLiteral("T Í T U L O S          E M          A B E R T O").simplified()))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("12 - MARIA DAS DORES")));
        EXPECT_TRUE(texto.contains(QStringLiteral("COMERCIAL MODELO LTDA")));
        QString total;
        // Keeps the last line with a total and squeezes its blanks, so that it can be compared as
        // one text.
        for (const QString& l : texto.split(u'\n')) {
            if (l.contains(QStringLiteral("Total ==>"))) {
                total = l.simplified();
            }
        }
        EXPECT_EQ(total, QStringLiteral("Total ==> ") + c.totais.join(u' ')) << texto.toStdString();
        EXPECT_TRUE(palavras.contains(c.taxa_linha.simplified())) << texto.toStdString();
    }
}

TEST_F(TitulosAbertoTest, TextModeStartsANewPageAfter42TitlesWithTheTotalsOnTheLast) {
    // One title more than fits on a page. The due dates lie 1 to 43 days ahead, so the rows come
    // in the order of their numbers and none bears interest.
    for (int n = 1; n <= 43; ++n) {
        TituloTeste t;
        t.numero = n;
        t.vencimento = kHoje.addDays(n);
        titulo(t);
    }
    const QString texto = imprime(true);
    // The heading stands once on each page, so two pages give three pieces; the first piece is
    // whatever comes before the first heading.
    const QStringList paginas = texto.split(QStringLiteral("T I T U L O S     E M     A B E R T O"));
    ASSERT_EQ(paginas.size(), 3) << texto.toStdString();
    EXPECT_EQ(linhasTitulos(paginas[1]).size(), 42u);
    EXPECT_EQ(linhasTitulos(paginas[2]).size(), 1u);
    EXPECT_EQ(linhasTitulos(paginas[2]).front().value(2), QStringLiteral("43"));
    // Captures the four totals: value, paid, interest and balance with interest.
    const QRegularExpression total(QStringLiteral("Total ==>\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)"));
    const QRegularExpressionMatch primeira = total.match(paginas[1]);
    const QRegularExpressionMatch ultima = total.match(paginas[2]);
    // A page that is followed by another has its totals crossed out with X. mid(1) drops the whole
    // match and leaves the four captured fields.
    EXPECT_EQ(primeira.capturedTexts().mid(1), QStringList(4, QStringLiteral("XXXXXX")));
    // 43 titles of 100 give 4.300,00 over both pages, not the 100,00 of the one title on the last
    // page.
    EXPECT_EQ(ultima.capturedTexts().mid(1),
              (QStringList{"4.300,00", "0,00", "0,00", "4.300,00"}));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("Taxa de Juros")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Taxa de Juros de 2,00 ao Mes, Calculado ate 20/06/2024")));
    // The file keeps both pages.
    QFile f(porta_lpt1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QStringLiteral("T I T U L O S     E M     A B E R T O")), 2);

    // Without its template nothing is printed, and the user is told which file is missing.
    const QString modelo = dir_.filePath(QStringLiteral("docs/titulo_em_aberto_cliente.txt"));
    ASSERT_TRUE(QFile::remove(modelo));
    // The file of the first run has to go, or it would hide that the second run writes none.
    ASSERT_TRUE(QFile::remove(porta_lpt1));
    mensagens();
    QStringList abertas;
    imprime(true, &abertas);
    // The destination is still asked for; the template is missed after that, so the viewer does
    // not open and its script stays unused.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("O sistema não conseguiu localizar o arquivo de impressão do documento")));
    // The message gives the full path below diretorio_servidor, which tells the user where the
    // file is expected.
    EXPECT_TRUE(m[0].contains(QStringLiteral("Arquivo.: ") + modelo));
    EXPECT_FALSE(QFile::exists(porta_lpt1));
}

}  // namespace
}  // namespace zx::test
