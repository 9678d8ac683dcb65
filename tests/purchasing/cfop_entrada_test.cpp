// The entry CFOP map worked through its grid: the codes typed with their kinds, the rules of a
// posted row, the save with its numbers, audit rows and the one-row-per-outgoing-CFOP check
// against what another workstation stored, the closing question, and the return CFOP that the
// sales side then reads.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/umov_configuracao_cfop_entrada.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <ostream>

namespace zx::test {
namespace cfop_entrada {

enum Coluna {
    kSaida = 0,
    kDescricaoSaida = 1,
    kEntrada = 2,
    kDescricaoEntrada = 3,
    kDevolucao = 4
};

const QString kErroSaida =
    QStringLiteral("Atenção: CFOP de saída não informada ou inválida. Verifique...");
const QString kErroEntrada =
    QStringLiteral("Atenção: CFOP de entrada não informada ou inválida. Verifique...");
const QString kErroNenhuma = QStringLiteral(
    "Atenção: Para salvar a configuração, é necessário informar o CFOP de Entrada ou o CFOP de "
    "Devolução. Verifique...");
const QString kSucesso =
    QStringLiteral("Atenção: As configurações de CFOP de Entrada foram salvas com sucesso!");

QString duplicada(const char* cfop) {
    return QStringLiteral("Atenção: A CFOP %1 já tem uma CFOP de entrada vinculada. Verifique...")
        .arg(QLatin1String(cfop));
}

class CfopEntradaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_tela_configuracao_cfop_entrada();
        const struct {
            const char* codigo;
            const char* descricao;
            const char* tipo;
        } naturezas[] = {{"5.102.01", "VENDA DE MERCADORIA", "Saída"},
                         {"6.102.01", "VENDA FORA DO ESTADO", "Saída"},
                         {"1.102.01", "COMPRA PARA COMERCIALIZACAO", "Entrada"},
                         {"1.949.01", "OUTRA ENTRADA", "Entrada"}};
        for (const auto& n : naturezas) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO) "
                "VALUES (1, :C, :D, :T)");
            st.param("C") = QString::fromUtf8(n.codigo);
            st.param("D") = QString::fromUtf8(n.descricao);
            st.param("T") = QString::fromUtf8(n.tipo);
            st.execute();
        }
        mensagens();
    }
    void TearDown() override {
        d.reset();
        j.reset();
        JanelaTest::TearDown();
    }

    void abre() {
        j = criaTela(QStringLiteral("frmmov_configuracao_cfop_entrada"));
        ASSERT_NE(j, nullptr);
        d = std::make_unique<Driver>(j.get());
        grade()->setFocus();
        QCoreApplication::processEvents();
    }
    QTableView* grade() const {
        return j->findChild<QTableView*>(QStringLiteral("dbconfiguracao_cfop_entrada"));
    }
    int linhaAtual() const { return grade()->currentIndex().row(); }
    int colunaAtual() const { return grade()->currentIndex().column(); }
    QString valor(int linha, int coluna) const {
        return grade()->model()->index(linha, coluna).data().toString().trimmed();
    }
    int linhasGrade() const { return grade()->model()->rowCount(); }

    // Types into a cell of the current row as the user does (the first key opens its editor) and
    // leaves it with Enter (or leaves the editor open).
    void digita(int coluna, const QString& texto, bool enter = true) {
        QTableView* g = grade();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(std::max(linhaAtual(), 0), coluna));
        QCoreApplication::processEvents();
        if (texto.isEmpty()) {
            // Opening the cell and wiping it leaves only the mask.
            g->edit(g->currentIndex());
            QCoreApplication::processEvents();
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(e, nullptr);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
        } else {
            for (const QChar c : texto) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            }
        }
        if (enter) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
    }
    // A whole row typed from the outgoing CFOP on, Enter through to the next row.
    void linha(const QString& saida, const QString& entrada, const QString& devolucao = {}) {
        digita(kSaida, saida);
        if (!entrada.isEmpty()) {
            digita(kEntrada, entrada);
        }
        if (!devolucao.isEmpty()) {
            digita(kDevolucao, devolucao);
        } else {
            grade()->setCurrentIndex(grade()->model()->index(linhaAtual(), kDevolucao));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    void grava() {
        d->tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    QStringList gravadas() {
        return linhas(
            QStringLiteral("SELECT NUMERO, CFOP_SAIDA, DESCRICAO_CFOP_SAIDA, CFOP_ENTRADA, "
                           "DESCRICAO_CFOP_ENTRADA, "
                           "COALESCE(CFOP_DEVOLUCAO, ''), COALESCE(DESCRICAO_CFOP_DEVOLUCAO, '') "
                           "FROM MOV_CONFIG_CFOP_ENTRADA "
                           "WHERE EMPRESA = 1 ORDER BY NUMERO"));
    }
    // A row of another workstation, committed while this window holds its own rows.
    void guardaDeOutraEstacao(const std::string& numero, const std::string& saida) {
        db::Connection outra(banco().params());
        outra.connect();
        outra.execute(
            "INSERT INTO MOV_CONFIG_CFOP_ENTRADA (EMPRESA, NUMERO, CFOP_SAIDA, "
            "DESCRICAO_CFOP_SAIDA, "
            "CFOP_ENTRADA, DESCRICAO_CFOP_ENTRADA) VALUES (1, " +
            numero + ", '" + saida + "', 'VENDA', '1.102.01', 'COMPRA')");
    }

    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

// A code typed into a CFOP cell of a new row whose outgoing and entry CFOPs are 5.102.01 and
// 1.102.01 (Enter on the return CFOP then posts the row).
struct CasoCodigo {
    const char* nome;
    int coluna;
    const char* digitado;  // empty: the cell wiped down to its mask
    const char* cfop;      // what the cell then holds
    const char* descricao;
    const char* mensagem;  // null: none
};

const CasoCodigo kCodigos[] = {
    {"an entry nature as the outgoing CFOP", kSaida, "110201", "", "",
     "Atenção: A CFOP 1.102.01 não é do tipo \"Saída\". Verifique..."},
    {"an outgoing nature as the entry CFOP", kEntrada, "610201", "", "",
     "Atenção: A CFOP 6.102.01 não é do tipo \"Entrada\". Verifique..."},
    {"an outgoing nature as the return CFOP", kDevolucao, "510201", "", "",
     "Atenção: A CFOP 5.102.01 não é do tipo \"Entrada\". Verifique..."},
    // A code no nature holds is said as it is emptied.
    {"an unknown code", kSaida, "999999", "", "",
     "Atenção: A CFOP 9.999.99 não está cadastrada nas Naturezas de Operação. Verifique..."},
    {"an unknown return code", kDevolucao, "199999", "", "",
     "Atenção: A CFOP 1.999.99 não está cadastrada nas Naturezas de Operação. Verifique..."},
    {"a half-typed code", kSaida, "5102", "", "",
     "Atenção: A CFOP 5.102. não está cadastrada nas Naturezas de Operação. Verifique..."},
    {"an emptied outgoing cell", kSaida, "", "5.102.01", "VENDA DE MERCADORIA", nullptr},
    {"an emptied entry cell", kEntrada, "", "1.102.01", "COMPRA PARA COMERCIALIZACAO", nullptr},
    {"an outgoing CFOP of the right kind", kSaida, "610201", "6.102.01", "VENDA FORA DO ESTADO",
     nullptr},
    {"an entry CFOP of the right kind", kEntrada, "194901", "1.949.01", "OUTRA ENTRADA", nullptr},
    {"a return CFOP of the right kind", kDevolucao, "194901", "1.949.01", "OUTRA ENTRADA", nullptr},
};

TEST_F(CfopEntradaTest, ACodeTypedIsCheckedForItsKindAndBringsItsDescription) {
    for (const auto& c : kCodigos) {
        SCOPED_TRACE(c.nome);
        abre();
        digita(kSaida, QStringLiteral("510201"));
        digita(kEntrada, QStringLiteral("110201"));
        ASSERT_EQ(valor(0, kSaida), QStringLiteral("5.102.01"));
        ASSERT_EQ(valor(0, kEntrada), QStringLiteral("1.102.01"));
        ASSERT_EQ(mensagens(), QStringList());
        digita(c.coluna, QString::fromLatin1(c.digitado));
        EXPECT_EQ(mensagens(),
                  c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(valor(0, c.coluna), QString::fromLatin1(c.cfop));
        EXPECT_EQ(valor(0, c.coluna + 1), QString::fromUtf8(c.descricao));
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

// Enter passes over the descriptions; past the last column the row is posted and the next starts.
TEST_F(CfopEntradaTest, EnterSkipsTheDescriptionsAndTheLastColumnStartsTheNextRow) {
    abre();
    EXPECT_EQ(colunaAtual(), kSaida);
    digita(kSaida, QStringLiteral("510201"));
    EXPECT_EQ(colunaAtual(), kEntrada);
    digita(kEntrada, QStringLiteral("110201"));
    EXPECT_EQ(colunaAtual(), kDevolucao);
    EXPECT_FALSE(d->habilitado(QStringLiteral("btngravar")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(linhasGrade(), 2);
    EXPECT_EQ(linhaAtual(), 1);
    EXPECT_EQ(colunaAtual(), kSaida);
    EXPECT_TRUE(d->habilitado(QStringLiteral("btngravar")));
    // Enter on the entry CFOP of the new, empty row leaves the grid for "Gravar".
    grade()->setCurrentIndex(grade()->model()->index(1, kEntrada));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->focado(), QStringLiteral("btngravar"));
    // The empty row does not outlive leaving the grid.
    EXPECT_EQ(linhasGrade(), 1);
    EXPECT_EQ(mensagens(), QStringList());
}

struct CasoRecusa {
    const char* nome;
    const char* saida;
    const char* entrada;
    const char* devolucao;
    const QString* mensagem;
    int coluna;  // where the refusal puts the cursor
};

const CasoRecusa kRecusas[] = {
    {"only a return CFOP", "510201", "", "194901", &kErroEntrada, kEntrada},
    {"neither entry nor return CFOP", "510201", "", "", &kErroNenhuma, kEntrada},
    {"no outgoing CFOP", "", "110201", "", &kErroSaida, kSaida},
};

TEST_F(CfopEntradaTest, ARowWithoutItsRequiredCodesIsRefusedAndNothingStored) {
    for (const auto& c : kRecusas) {
        SCOPED_TRACE(c.nome);
        abre();
        // A row posted before enables "Gravar".
        linha(QStringLiteral("610201"), QStringLiteral("110201"));
        // The last cell is left open: F10 hands its text over and posts the row.
        if (*c.saida) {
            digita(kSaida, QString::fromLatin1(c.saida), *c.entrada || *c.devolucao);
        }
        if (*c.entrada) {
            digita(kEntrada, QString::fromLatin1(c.entrada), *c.devolucao);
        }
        if (*c.devolucao) {
            digita(kDevolucao, QString::fromLatin1(c.devolucao), false);
        }
        mensagens();
        grava();
        EXPECT_EQ(mensagens(), QStringList{*c.mensagem});
        EXPECT_EQ(colunaAtual(), c.coluna);
        EXPECT_EQ(gravadas(), QStringList());
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

TEST_F(CfopEntradaTest, ASecondRowForOneOutgoingCfopIsRefusedAndItsEditDropped) {
    abre();
    linha(QStringLiteral("510201"), QStringLiteral("110201"));
    linha(QStringLiteral("610201"), QStringLiteral("110201"));
    ASSERT_EQ(linhasGrade(), 3);
    ASSERT_EQ(mensagens(), QStringList());
    linha(QStringLiteral("510201"), QStringLiteral("194901"));
    EXPECT_EQ(mensagens(), QStringList{duplicada("5.102.01")});
    // The refused row is gone; the two posted stay.
    EXPECT_EQ(valor(0, kSaida), QStringLiteral("5.102.01"));
    EXPECT_EQ(valor(1, kSaida), QStringLiteral("6.102.01"));
    EXPECT_NE(valor(2, kEntrada), QStringLiteral("1.949.01"));
    // Typing the row's own code again is no duplicate, nor is changing another field of it.
    grade()->setCurrentIndex(grade()->model()->index(0, kSaida));
    digita(kSaida, QStringLiteral("510201"));
    digita(kEntrada, QStringLiteral("194901"));
    grava();
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_EQ(
        gravadas(),
        (QStringList{QStringLiteral("1|5.102.01|VENDA DE MERCADORIA|1.949.01|OUTRA ENTRADA||"),
                     QStringLiteral("2|6.102.01|VENDA FORA DO ESTADO|1.102.01|COMPRA PARA "
                                    "COMERCIALIZACAO||")}));
}

TEST_F(CfopEntradaTest, TheSaveTakesGeneratorNumbersWritesAuditRowsAndFeedsTheReturnCfop) {
    // Numbers already handed out elsewhere are not handed out again.
    linhas(QStringLiteral("SELECT GEN_ID(MOV_CONFIG_CFOP_ENTRADA_001, 4) FROM RDB$DATABASE"));
    abre();
    linha(QStringLiteral("510201"), QStringLiteral("110201"), QStringLiteral("194901"));
    linha(QStringLiteral("610201"), QStringLiteral("110201"));
    grava();
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_EQ(
        gravadas(),
        (QStringList{
            QStringLiteral(
                "5|5.102.01|VENDA DE MERCADORIA|1.102.01|COMPRA PARA COMERCIALIZACAO|1.949.01|"
                "OUTRA ENTRADA"),
            QStringLiteral(
                "6|6.102.01|VENDA FORA DO ESTADO|1.102.01|COMPRA PARA COMERCIALIZACAO||")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              (QStringList{QStringLiteral("Inclusão|MOV_CONFIG_CFOP_ENTRADA"),
                           QStringLiteral("Inclusão|MOV_CONFIG_CFOP_ENTRADA")}));
    EXPECT_FALSE(d->habilitado(QStringLiteral("btngravar")));
    // The sales side's return invoice now takes the stored return CFOP.
    EXPECT_EQ(obtem_cfop_devolucao(QStringLiteral("5.102.01")), QStringLiteral("1.949.01"));

    // A stored row changed and one deleted are saved by their numbers.
    grade()->setCurrentIndex(grade()->model()->index(0, kDevolucao));
    digita(kDevolucao, QStringLiteral("110201"));
    grade()->setCurrentIndex(grade()->model()->index(1, kSaida));
    messages().answers.push_back(true);
    QTest::keyClick(grade(), Qt::Key_Delete);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja realmente excluir o registro?")});
    grava();
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_EQ(gravadas(),
              QStringList{QStringLiteral("5|5.102.01|VENDA DE MERCADORIA|1.102.01|COMPRA PARA "
                                         "COMERCIALIZACAO|1.102.01|COMPRA PARA COMERCIALIZACAO")});
    EXPECT_EQ(obtem_cfop_devolucao(QStringLiteral("5.102.01")), QStringLiteral("1.102.01"));
}

// Codes typed with their dots are kept as typed without them; the empty row the last column
// started does not stop the save.
TEST_F(CfopEntradaTest, CodesTypedWithDotsAreKeptAndTheEmptyNextRowDoesNotStopTheSave) {
    abre();
    linha(QStringLiteral("5.102.01"), QStringLiteral("1.102.01"), QStringLiteral("1.949.01"));
    EXPECT_EQ(linhasGrade(), 2);
    EXPECT_EQ(mensagens(), QStringList());
    // The new row visited and left through its first cell, then "Gravar" clicked.
    digita(kSaida, QStringLiteral("5"), false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    d->clica(QStringLiteral("btngravar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_EQ(gravadas(), QStringList{QStringLiteral("1|5.102.01|VENDA DE MERCADORIA|1.102.01|COMPRA PARA "
                                                     "COMERCIALIZACAO|1.949.01|OUTRA ENTRADA")});
}

TEST_F(CfopEntradaTest, AnotherWorkstationsRowForTheSameOutgoingCfopRefusesTheSaveAndKeepsTheRows) {
    abre();
    linha(QStringLiteral("510201"), QStringLiteral("194901"));
    linha(QStringLiteral("610201"), QStringLiteral("110201"));
    guardaDeOutraEstacao("40", "5.102.01");
    mensagens();
    grava();
    EXPECT_EQ(mensagens(), QStringList{duplicada("5.102.01")});
    // Nothing of this window's rows was stored, nor audited; they wait in the grid for a
    // correction.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CFOP_SAIDA FROM MOV_CONFIG_CFOP_ENTRADA")),
              QStringList{QStringLiteral("40|5.102.01")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(valor(0, kSaida), QStringLiteral("5.102.01"));
    EXPECT_EQ(valor(1, kSaida), QStringLiteral("6.102.01"));
    EXPECT_TRUE(d->habilitado(QStringLiteral("btngravar")));
    // Dropping the conflicting row lets the rest be saved.
    grade()->setCurrentIndex(grade()->model()->index(0, kSaida));
    messages().answers.push_back(true);
    QTest::keyClick(grade(), Qt::Key_Delete);
    mensagens();
    grava();
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CFOP_SAIDA FROM MOV_CONFIG_CFOP_ENTRADA ORDER BY CFOP_SAIDA")),
              (QStringList{QStringLiteral("5.102.01"), QStringLiteral("6.102.01")}));
}

TEST_F(CfopEntradaTest, ClosingWithRowsNotSavedAsksAndNoKeepsTheWindowOpen) {
    const QString pergunta = QStringLiteral(
        "Confirmação: O Sistema Detectou que os Dados da Configuração da CFOP de Entrada foram "
        "Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    abre();
    // Nothing typed: closing asks nothing.
    d->tecla(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());

    abre();
    linha(QStringLiteral("510201"), QStringLiteral("110201"));
    d->clica(QStringLiteral("btnsair"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(valor(0, kSaida), QStringLiteral("5.102.01"));
    messages().answers.push_back(true);
    d->tecla(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(gravadas(), QStringList());
}

TEST_F(CfopEntradaTest, F4ChoosesANatureInTheCodeColumnsOnly) {
    TelaSubstituta consulta(QStringLiteral("frmcons_natureza_operacao"), 0,
                            QStringLiteral("5.102.01"));
    abre();
    grade()->setCurrentIndex(grade()->model()->index(0, kSaida));
    QTest::keyClick(grade(), Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(valor(0, kSaida), QStringLiteral("5.102.01"));
    EXPECT_EQ(valor(0, kDescricaoSaida), QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Configuração da CFOP de Entrada"));
    // The same choice in the entry column is of the wrong kind.
    grade()->setCurrentIndex(grade()->model()->index(0, kEntrada));
    QTest::keyClick(grade(), Qt::Key_F4);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: A CFOP 5.102.01 não é do tipo \"Entrada\". Verifique...")});
    grade()->setCurrentIndex(grade()->model()->index(0, kDevolucao));
    QTest::keyClick(grade(), Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_EQ(valor(0, kDevolucao), QString());
}

TEST_F(CfopEntradaTest, F3OpensTheNatureRegistrationAndTheWindowsTitleAndRightsComeBack) {
    direitos(QStringLiteral("frmmov_configuracao_cfop_entrada"), true, true, false);
    abre();
    grade()->setCurrentIndex(grade()->model()->index(0, kEntrada));
    grade()->setFocus();
    confereTelaAposFilho(*j, QStringLiteral("frmmov_configuracao_cfop_entrada"), Qt::Key_F3,
                         QStringLiteral("frmcad_natureza_operacao"));
}

TEST_F(CfopEntradaTest, WithoutTheRightToConsultTheWindowDoesNotStay) {
    confereDireitosAoMostrar(QStringLiteral("frmmov_configuracao_cfop_entrada"), [] {
        return criaTela(QStringLiteral("frmmov_configuracao_cfop_entrada"));
    });
}

}  // namespace cfop_entrada
}  // namespace zx::test
