// The reason dialog of the SPED Fiscal inventory file, worked through its controls: reason and
// reference month go to the file, missing data is listed and nothing is written, Esc and
// "Sair" write nothing.

#include "stock/fixture_inventario.h"
#include "stock/umov_inventario_opcao_sped_fiscal.h"
#include "support/janela_teste.h"
#include "stock/sped_validador.h"
#include "support/scripted_messages.h"

#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

namespace zx::test {
namespace {

// Runs the dialog as a user would over a stored inventory 7 that has one product line. The
// inventory number goes in through the global numero_documento, and the same global brings the
// chosen reason back, or 0 when nothing was written. Scripts are nested: one works the dialog, and
// the click on "Ok" starts another that answers the file dialog. The outcome is then read from
// three places, that global, the test's own folder and the messages collected.
const QString kTela = QStringLiteral("frmmov_inventario_opcao_sped_fiscal");

class SpedJanelaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip in the base set-up merely returns from that function, so it
        // has to be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_inventario_opcao_sped_fiscal();
        pausa_final_barra_progresso = 0;
        preparaEmpresaFiscal(banco());
        // The folder carries the test's name, so the checks for an empty folder are not upset by
        // files another test wrote.
        pasta_ = QString::fromStdString(tempDir()) + QStringLiteral("/sped_janela_") +
                 QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(pasta_);
        Inventario inv;
        inv.numero = 7;
        inv.inicial = QDate(2023, 1, 1);
        inv.final = QDate(2023, 12, 31);
        ProdutoInventario p;
        p.codigo = 25;
        p.descricao = QStringLiteral("PARAFUSO");
        // Three units at 1.234 make 3.702, which is the 3,70 looked for in the file.
        inv.linhas.push_back({p, 3, 1.234});
        guardaInventario(banco(), inv);
        // The result is dropped on purpose: reading empties the list, so the tests count just the
        // messages the dialog itself gives.
        mensagens();
    }
    void TearDown() override {
        // The global outlives the test, so it is put back to 0 for the next one.
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    // Opens the dialog for inventory `numero`, as the inventory window does, and works it.
    QStringList abre(int numero, const std::function<void(Driver&)>& roteiro) {
        numero_documento = numero;
        return comJanelas([&] { abreTela(kTela, nullptr); }, {roteiro});
    }
    // "Ok", then the file dialog answered with `arquivo` (empty: left with Esc); the windows opened.
    static QStringList ok(Driver& d, const QString& arquivo) {
        return comJanelas([&] { d.clica(QStringLiteral("btnok")); },
                          {[&](Driver& f) {
                              // The assertion returns from this lambda alone; the outer script
                              // carries on with the failure recorded.
                              auto* dlg = qobject_cast<QFileDialog*>(f.janela());
                              ASSERT_NE(dlg, nullptr);
                              if (!arquivo.isEmpty()) {
                                  f.digita(QStringLiteral("fileNameEdit"), arquivo);
                                  // QFileDialog keeps its accept() protected while QDialog has it
                                  // public. The call through the base is still virtual, so the
                                  // file dialog's own checks on the name do run.
                                  static_cast<QDialog*>(dlg)->accept();
                              }
                          }});
    }
    QStringList arquivos() const { return QDir(pasta_).entryList(QDir::Files); }

    QString pasta_;
};

// A file that is missing or cannot be opened gives empty contents, so the checks on the text fail
// with a message and nothing else is needed to catch that case.
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(SpedJanelaTest, MotivoEMesEscolhidosVaoAoArquivo) {
    const QString arquivo = pasta_ + QStringLiteral("/inventario.txt");
    // The wait window shows the period while the file is written.
    struct Observador : QObject {
        QStringList textos;
        bool eventFilter(QObject* o, QEvent* e) override {
            // Installed on the application, the filter sees the events of other objects as well,
            // so the cast picks out the wait window. The label is read at the moment of Show,
            // which means its text has to be set before the window appears. Returning false lets
            // the event go on to its receiver.
            if (auto* b = qobject_cast<Tfrmbarra_progresso*>(o); b && e->type() == QEvent::Show) {
                textos << b->lbtexto->text();
            }
            return false;
        }
    } observador;
    qApp->installEventFilter(&observador);
    QStringList filhas;
    const QStringList abertas = abre(7, [&](Driver& d) {
        EXPECT_EQ(d.janela()->windowTitle(), QStringLiteral("Motivo da Geração do Inventário Físico e Financeiro..."));
        EXPECT_EQ(d.focado(), QStringLiteral("btnok"));
        EXPECT_TRUE(d.controle<QAbstractButton>(QStringLiteral("rbmotivo_01"))->isChecked());
        // The month offered is that of the inventory's final date, 31/12/2023.
        EXPECT_EQ(d.texto(QStringLiteral("edtmes_referencia")), QStringLiteral("12/2023"));
        d.clica(QStringLiteral("rbmotivo_03"));
        // Digits alone are typed. They come out in the file as the period 01012024 to 31012024.
        d.digita(QStringLiteral("edtmes_referencia"), QStringLiteral("012024"));
        // The names are kept in a variable of the test because the script's own frame is gone when
        // they are compared.
        filhas = ok(d, arquivo);
    });
    EXPECT_EQ(abertas, QStringList({kTela}));
    qApp->removeEventFilter(&observador);
    EXPECT_EQ(filhas, QStringList({QStringLiteral("dlgarquivo_sped")}));
    EXPECT_EQ(observador.textos, QStringList{QStringLiteral("Inventário de 01/01/2023 à 31/12/2023")});
    // The wait window's global pointer has to be null again once the file is done.
    EXPECT_EQ(frmbarra_progresso, nullptr);
    // The global went in as inventory 7 and comes back as the chosen reason, 3.
    EXPECT_EQ(numero_documento, 3);
    const QByteArray conteudo = le(arquivo);
    EXPECT_TRUE(conteudo.startsWith("|0000|018|0|01012024|31012024|COMERCIAL ESTRELA LTDA|")) << conteudo.left(80).data();
    // The date stays that of the inventory although the file's period is January 2024, and the
    // value is 3 x 1.234 = 3.702, written 3,70.
    EXPECT_TRUE(conteudo.contains("\r\n|H005|31122023|3,70|03|\r\n"));
    // The unit value 1.234 is written 1,23, and 17% of 1,23 is 0.2091, written 0,21.
    EXPECT_TRUE(conteudo.contains("\r\n|H020|000|1,23|0,21|\r\n"));
    const Veredito v = valida_efd(arquivo);
    EXPECT_EQ(v.codigo, 0) << v.recusas.join(u'\n').toStdString();
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m.first().contains(QStringLiteral("Geração do Inventário Concluída. Verifique...")));
    EXPECT_TRUE(m.first().contains(QStringLiteral("Diretório ==>  ") + arquivo)) << m.first().toStdString();
    EXPECT_TRUE(m.first().contains(QStringLiteral("não é uma escrituração completa para transmissão")));
}

TEST_F(SpedJanelaTest, SairEscEArquivoNaoEscolhidoNaoGravamNada) {
    static const struct {
        const char* nome;
        std::function<void(Driver&)> acao;
    } casos[] = {
        {"Esc", [](Driver& d) { d.tecla(Qt::Key_Escape); }},
        {"Sair", [](Driver& d) { d.clica(QStringLiteral("btnsair")); }},
        {"arquivo não escolhido", [](Driver& d) {
             // Another reason is chosen first, so the result 0 shows that a choice without a file
             // is not handed back. Leaving the file dialog keeps this window open, hence the click
             // on "Sair" that follows.
             d.clica(QStringLiteral("rbmotivo_02"));
             ok(d, QString());
             d.clica(QStringLiteral("btnsair"));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        bool fechou = false;
        abre(7, [&](Driver& d) {
            c.acao(d);
            // Read inside the script, while the dialog can still be reached through the driver.
            fechou = !d.janela()->isVisible();
        });
        EXPECT_TRUE(fechou);
        // The global was set to 7 just before the dialog opened, so 0 here was put there by the
        // dialog.
        EXPECT_EQ(numero_documento, 0);
        EXPECT_EQ(arquivos(), QStringList());
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(SpedJanelaTest, FaltasSaoListadasENenhumArquivoEGravado) {
    static const struct {
        const char* nome;
        std::string sql;
        const char* mes;
        const char* texto;
    } casos[] = {
        {"CPF do contabilista", "UPDATE CAD_EMPRESA SET CPF_CONTABILISTA = NULL WHERE CADASTRO = 1", "122023",
         "Contabilista: CPF não informado ou inválido."},
        {"mês anterior ao do inventário", "", "112023",
         "O Mês de Referência ( 11/2023 ) é anterior ao Mês do Inventário ( 12/2023 )."},
        {"quantidade negativa", "UPDATE MOV_IT_INVENTARIO SET QUANTIDADE = -3 WHERE NUMERO = 7", "122023",
         "Produto 25 - PARAFUSO: Quantidade ou Valor negativo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rounds share one database, so the company's data and the quantity are restored
        // before the next fault is put in; otherwise a round would also report the fault of the
        // one before.
        preparaEmpresaFiscal(banco());
        executa("UPDATE MOV_IT_INVENTARIO SET QUANTIDADE = 3 WHERE NUMERO = 7");
        // The case of the earlier month has no SQL: the month typed is its whole fault.
        if (!c.sql.empty()) {
            executa(c.sql);
        }
        QStringList filhas;
        bool aberta = false;
        abre(7, [&](Driver& d) {
            d.digita(QStringLiteral("edtmes_referencia"), QString::fromLatin1(c.mes));
            filhas = ok(d, pasta_ + QStringLiteral("/nao.txt"));
            aberta = d.janela()->isVisible();
        });
        // No window opened after "Ok": the data is checked before a file name is asked for.
        EXPECT_EQ(filhas, QStringList());
        // The dialog stays open, so the user can correct the month and try again.
        EXPECT_TRUE(aberta);
        EXPECT_EQ(arquivos(), QStringList());
        const QStringList m = mensagens();
        // Stops here on an empty list, since first() needs at least one element.
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m.first().contains(QStringLiteral("O Arquivo do Inventário não foi Gerado. Verifique...")));
        // The expected texts hold accented letters in UTF-8, so they are converted as such and not
        // as Latin-1.
        EXPECT_TRUE(m.first().contains(QString::fromUtf8(c.texto))) << m.first().toStdString();
        EXPECT_TRUE(m.first().contains(QStringLiteral("Acerto do Cadastro do Produto (SPED FISCAL)")));
    }
}

TEST_F(SpedJanelaTest, InventarioInexistenteAvisaEFecha) {
    // No inventory 99 was stored, and the script has no answer ready for a file dialog because
    // none is due.
    abre(99, [](Driver& d) { d.clica(QStringLiteral("btnok")); });
    const QStringList m = mensagens();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.first().contains(QStringLiteral("Nº do Inventário não Informado ou Inexistente. Verifique...")));
    EXPECT_EQ(numero_documento, 0);
    EXPECT_EQ(arquivos(), QStringList());
}

}  // namespace
}  // namespace zx::test
