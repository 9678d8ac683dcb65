// The system settings window: opening behind the prevention password, every catalogue entry
// saved through its control and read back, the checks of the save, the one transaction, the
// lookup fields and the enabling rules.

#include "admin/admin_teste.h"
#include "admin/configuracoes/catalogo_configuracoes.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "registrations/sistema/parametro_sistema.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <set>

namespace zx {
namespace {

using test::Driver;
using test::preencheEdit;
namespace cfg = admin::configuracoes;

// Drives the system settings window through its controls and compares CAD_EMPRESA afterwards with
// what stood on screen. The fixture answers the password request in place of the dialog, so a test
// picks the outcome before it opens the window. The catalogue tells which control belongs to which
// column: passes over it prepare the row, change the controls and note what they show, in that
// order, and after the save the row is read back with SQL. Secret columns are not compared as
// text; they must be sealed and open to what was typed.
const QString kTela = QStringLiteral("frmcad_empresa_configuracoes");

class ConfiguracoesTest : public test::AdminTest {
protected:
    void SetUp() override {
        test::AdminTest::SetUp();
        // Stands in for the password window. The answer is read through the captured fixture at
        // the moment of asking, so a test may still change respostaSenha_ after SetUp, as long as
        // it does so before abre().
        mostra_senha_prevencao = [this] {
            ++pedidosSenha_;
            masterPedido_ = exige_administrador_master;
            senha_prevencao_confirmada = respostaSenha_;
        };
        // A row every check accepts as it stands.
        executa("UPDATE CAD_EMPRESA SET NOME = 'EMPRESA MODELO', FANTASIA = 'MODELO', DIAS_ATRASO_SPC = 30, "
                "QUANTIDADE_MAXIMA_COPIAS_PV = 0 WHERE CADASTRO = 1");
    }
    // The hook holds a pointer to this fixture and would dangle if it outlived the test. The
    // current company is global too, and one test moves it to 99.
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        empresa_atual = 1;
        test::AdminTest::TearDown();
    }
    // Reads one column of company 1 as text. The name is pasted into the SQL, so it must be a
    // plain column name; if the row is missing, value(0) gives an empty string.
    QString coluna(const char* c) {
        return linhas(QStringLiteral("SELECT %1 FROM CAD_EMPRESA WHERE CADASTRO = 1").arg(QLatin1String(c))).value(0);
    }
    std::unique_ptr<QDialog> abre() { return abreTelaAdmin(kTela); }

    int pedidosSenha_ = 0;
    bool respostaSenha_ = true;
    bool masterPedido_ = false;
};

TEST_F(ConfiguracoesTest, AMissingCompanyRowClosesWithoutAskingAndARefusedPasswordClosesBeforeAnyEdit) {
    empresa_atual = 99;
    {
        // The inner block destroys this window before the company code is put back and the second
        // one opens.
        auto j = abre();
        Driver d(j.get());
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(pedidosSenha_, 0);
    }
    empresa_atual = 1;
    respostaSenha_ = false;
    auto j = abre();
    Driver d(j.get());
    // The count was still 0 after the first opening, so this 1 belongs to the second window alone.
    EXPECT_EQ(pedidosSenha_, 1);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Configurações do Sistema"));
}

// Columns that hold a secret, kept sealed.
bool segredo(const QString& coluna) {
    // Goes by the column's name. The same test picks the text to type and decides how the stored
    // value is compared, so both sides agree on what is secret.
    return coluna.contains(QLatin1String("SENHA")) || coluna.contains(QLatin1String("PASSWORD")) ||
           coluna.contains(QLatin1String("TOKEN")) || coluna.contains(QLatin1String("PRIVATE_KEY")) ||
           coluna.contains(QLatin1String("CHAVE_AUTENTICACAO"));
}

TEST_F(ConfiguracoesTest, EveryCatalogueEntrySetThroughItsControlIsSavedAndReadBack) {
    QTemporaryDir pasta;
    std::string checks;
    std::set<std::string> vistas;
    for (const cfg::Entrada& e : cfg::entradas()) {
        // Several entries may share a column; the set lets it into the SET list once. Two check
        // columns A and B give "A = '2', B = '2'".
        if (e.controle == QLatin1String("check") && vistas.insert(e.coluna).second) {
            checks += (checks.empty() ? "" : ", ") + e.coluna + " = '2'";
        }
    }
    executa("UPDATE CAD_EMPRESA SET " + checks + " WHERE CADASTRO = 1");
    executa("UPDATE OR INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO) VALUES (1, 'SIMPLES NACIONAL') "
            "MATCHING (CADASTRO)");
    executa("UPDATE CAD_EMPRESA SET REGIME_TRIBUTARIO_NOTA_VENDA = 1 WHERE CADASTRO = 1");

    auto j = abre();
    Driver d(j.get());
    ASSERT_TRUE(j->isVisible());
    std::map<std::string, QString> esperado;
    for (const cfg::Entrada& e : cfg::entradas()) {
        // The row was loaded with '2' in the check columns, so a box found unchecked here did not
        // read its column.
        if (auto* b = j->findChild<QCheckBox*>(e.objeto)) {
            EXPECT_TRUE(b->isChecked()) << e.coluna;
        }
    }
    int n = 0;
    // The set still holds the check columns from the first pass; without clearing it those boxes
    // would be skipped below.
    vistas.clear();
    for (const cfg::Entrada& e : cfg::entradas()) {
        SCOPED_TRACE(e.coluna);
        ++n;
        // The kinds left out here stop the condition before the insert, so they do not mark their
        // column as seen. Of the remaining entries, the first one for a column is operated.
        if (e.controle == QLatin1String("codigo") || e.controle == QLatin1String("imagem") ||
            e.controle == QLatin1String("rtf") || !vistas.insert(e.coluna).second) {
            continue;
        }
        QWidget* w = d.achaControle(e.objeto);
        if (!w) {
            continue;
        }
        if (e.controle == QLatin1String("check")) {
            auto* b = static_cast<QCheckBox*>(w);
            // A disabled box keeps its value; the expected value is taken from the screen later,
            // so it is still compared.
            if (b->isEnabled()) {
                b->click();
            }
        } else if (e.controle == QLatin1String("lista")) {
            auto* b = static_cast<QComboBox*>(w);
            const int atual = b->currentIndex();
            int i = 0;
            // Stops at the first item that is not the current one, not the thermal printer and not
            // empty. With item 0 current and item 1 empty, item 2 is chosen; a list with no such
            // item fails the assertion.
            while (i < e.itens.size() && (i == atual || e.valores[i] == QStringLiteral("Impressora Térmica") ||
                                          e.valores[i].isEmpty())) {
                ++i;
            }
            ASSERT_LT(i, e.itens.size());
            test::escolheItem(d, e.objeto, i);
        } else if (e.controle == QLatin1String("radio")) {
            const QString atual = coluna(e.coluna.c_str());
            // Nothing has been saved yet, so the column still holds the opening value. If that is
            // the first option, the second is clicked; otherwise, also for an unknown value, the
            // first.
            const int i = e.valores.indexOf(atual) == 0 ? 1 : 0;
            d.controle<QAbstractButton>(e.objeto + QStringLiteral("_") + QString::number(i))->click();
        } else {
            QString t;
            if (e.tipo != QLatin1String("text")) {
                // Gives 7 to 11, varying from entry to entry: n = 12 gives 7 + 2 = 9.
                t = QString::number(7 + n % 5);
            } else if (QString::fromStdString(e.coluna).contains(QLatin1String("DIRETORIO"))) {
                t = pasta.path();
            } else if (!e.mascara.isEmpty()) {
                t = QStringLiteral("1230");
            } else if (e.caixa == QLatin1String("minusculas")) {
                t = QStringLiteral("AbC%1").arg(n);
            } else if (segredo(QString::fromStdString(e.coluna))) {
                // A blank stands in no sealed text: found in what is stored, it was stored in clear.
                t = QStringLiteral("V %1").arg(n).left(e.tamanho);
            } else {
                t = QStringLiteral("V%1").arg(n).left(e.tamanho);
            }
            preencheEdit(d, static_cast<QLineEdit*>(w), t);
        }
    }
    // What each control shows now is what must be stored.
    for (const cfg::Entrada& e : cfg::entradas()) {
        // Read after the last control was operated, so a change that one control causes in another
        // is part of what is expected.
        QWidget* w = j->findChild<QWidget*>(e.objeto);
        if (!w) {
            continue;
        }
        if (auto* b = qobject_cast<QCheckBox*>(w)) {
            esperado[e.coluna] = b->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
        } else if (auto* b = qobject_cast<QComboBox*>(w)) {
            // With no item selected the index is -1 and value() gives an empty string instead of
            // reading out of range.
            esperado[e.coluna] = e.valores.value(b->currentIndex());
        } else if (e.controle == QLatin1String("radio")) {
            for (int i = 0; i < e.itens.size(); ++i) {
                if (j->findChild<QAbstractButton*>(e.objeto + QStringLiteral("_") + QString::number(i))->isChecked()) {
                    esperado[e.coluna] = e.valores[i];
                }
            }
        } else if (auto* l = qobject_cast<QLineEdit*>(w); l && e.controle == QLatin1String("edit")) {
            // Taken from the control and not from the text typed, so the effect of masks, letter
            // case and length limits is included.
            esperado[e.coluna] = l->text();
        }
    }
    EXPECT_EQ(test::mensagens(), QStringList());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());

    // Guards against a run that proves nothing because the passes above skipped most controls.
    ASSERT_GT(esperado.size(), 350u);
    for (const auto& [c, v] : esperado) {
        SCOPED_TRACE(c);
        const cfg::Entrada* e = cfg::entrada(c);
        const QString lido = coluna(c.c_str());
        if (e->tipo == QLatin1String("text")) {
            const QString nome = QString::fromStdString(c);
            if (e->controle == QLatin1String("edit") && segredo(nome)) {
                // Secrets are kept sealed, never as typed.
                EXPECT_TRUE(segredo_selado(lido)) << lido.toStdString();
                EXPECT_FALSE(lido.contains(v)) << lido.toStdString();
                EXPECT_EQ(abre_segredo(lido, FormaAntiga::Claro), v);
            } else {
                EXPECT_EQ(lido, v);
            }
        } else {
            EXPECT_DOUBLE_EQ(lido.toDouble(), QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        }
    }
    EXPECT_EQ(coluna("HORARIO_REDUCAO_Z_SABADO"), QStringLiteral("12:30"));
    // Typed in mixed case, an e-mail edit keeps lower case.
    EXPECT_TRUE(coluna("EMAIL_NFE_COMPRA").startsWith(QStringLiteral("abc")));
    EXPECT_EQ(coluna("QTDE_CASA_DECIMAL_PRECO_VENDA").size(), 1);
}

// The company's e-mail password: typed in clear, stored sealed and shown in clear again; a
// value an older version stored in clear shows as it is and is sealed by the next save.
TEST_F(ConfiguracoesTest, TheEmailPasswordIsStoredSealedAndShownInClear) {
    const QString longa = QStringLiteral("Senha-de-30-caracteres-áé!#$%&");
    ASSERT_EQ(longa.size(), 30);
    // Opens the window, types the password if one is given, saves, and returns what the entry
    // showed before typing. A null pointer saves the entry untouched.
    const auto salva = [this](const QString* digitada) {
        auto j = abre();
        Driver d(j.get());
        auto* e = d.controle<QLineEdit>(QStringLiteral("edtemail_senha"));
        const QString mostrada = e->text();
        if (digitada) {
            preencheEdit(d, e, *digitada);
        }
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_FALSE(j->isVisible());
        return mostrada;
    };
    // The cases run in order on the same row: one without guardada starts from what the case
    // before it saved. The third therefore shows the password typed in the first.
    const struct {
        const char* nome;
        const char* guardada;  // what the row holds first, when given
        QString digitada;      // empty: saved untouched
        QString mostrada;
        QString senha;  // what the row must open to after the save
    } casos[] = {
        {"typed", nullptr, QStringLiteral("S3nh@-Correta"), QString(), QStringLiteral("S3nh@-Correta")},
        {"shown in clear and saved untouched", nullptr, QString(), QStringLiteral("S3nh@-Correta"),
         QStringLiteral("S3nh@-Correta")},
        {"as long as the entry takes", nullptr, longa, QStringLiteral("S3nh@-Correta"), longa},
        {"left in clear by an older version", "'antiga-123'", QString(), QStringLiteral("antiga-123"),
         QStringLiteral("antiga-123")},
        {"in clear and beginning with the seal's mark", "'*abc'", QString(), QStringLiteral("*abc"),
         QStringLiteral("*abc")},
    };
    executa("UPDATE CAD_EMPRESA SET EMAIL_SENHA = NULL WHERE CADASTRO = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.guardada) {
            // guardada is a complete SQL literal with its quotes, pasted as it stands.
            executa(std::string("UPDATE CAD_EMPRESA SET EMAIL_SENHA = ") + c.guardada + " WHERE CADASTRO = 1");
        }
        EXPECT_EQ(salva(c.digitada.isEmpty() ? nullptr : &c.digitada), c.mostrada);
        const QString lido = coluna("EMAIL_SENHA");
        EXPECT_FALSE(lido.contains(c.senha)) << lido.toStdString();
        // For '*abc' this shows that the mark at the start is not taken as proof of a seal: the
        // text is shown as it is, then sealed.
        EXPECT_TRUE(sistema::senha_selada(lido)) << lido.toStdString();
        EXPECT_EQ(sistema::le_senha_guardada(lido), c.senha);
    }
}

}  // namespace
}  // namespace zx
