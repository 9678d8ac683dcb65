// "Imprimir" on the workshop order window while the order is being changed: whatever the print
// answer, what the user typed stays on screen, "Gravar" stays available and stores it, and a
// print that marked the order keeps its mark.

#include "service_orders/biblioteca_ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/report/preview_window.h"
#include "platform/ui/janela.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {
namespace abertura_oficina_impressao {

// Drives the workshop order window and its closing window through a complete print and compares
// the controls, the stored row and the messages after it. The fixture sets rights and globals,
// abre() builds the window on a given order, and coluna() reads the row back independently of the
// window. Both tests type values, click "btnimprimir", pass through the options and preview
// windows, and then save. Scripted answers must be in place before the click that raises the
// question, because that click runs the whole print before it returns.
const QString kTela = QStringLiteral("frmmov_ordem_servico_oficina_mecanica");
const QString kPergunta = QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?");

class AberturaOficinaImpressaoTest : public BibliotecaOrdemServicoTest {
protected:
    void SetUp() override {
        BibliotecaOrdemServicoTest::SetUp();
        // A fatal failure or skip inside the base SetUp only leaves that function, so it has to be
        // tested here before the database and the rights are used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        direitos(kTela, true, true, true);
        opcao_impressao_dav.clear();
        numero_documento = 0;
        mostra_botao_novo_consulta = false;
        // The handler captures this fixture and collects what windows throw. TearDown replaces it
        // with an empty one, because the handler is global and would otherwise keep a pointer to a
        // destroyed fixture.
        ui::Janela::defineTratadorErros(
            [this](const std::exception& e) { erros_ << QString::fromUtf8(e.what()); });
        mensagens();
    }

    void TearDown() override {
        ui::Janela::defineTratadorErros({});
        BibliotecaOrdemServicoTest::TearDown();
    }

    // The order number goes into numero_documento before the window is created, since the window
    // takes its order from there. The caller must keep the returned pointer alive as long as its
    // Driver, which only gets the raw pointer. A null window is reported here without stopping, so
    // callers assert on it.
    std::unique_ptr<QDialog> abre(int numero) {
        numero_documento = numero;
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // The column list is pasted into the SELECT, so several names may be passed; their values come
    // back joined with "|". "<nenhuma>" tells a missing row from an empty value.
    QString coluna(int numero, const QString& colunas) {
        const QStringList l =
            linhas(QStringLiteral("SELECT ") + colunas +
                   QStringLiteral(" FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = ") +
                   QString::number(numero));
        return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.front();
    }

    QStringList erros_;
};

// Under "Alterar" the description and the remarks typed, then "Imprimir": declined, or printed
// through the options window and the report library. Either way the fields still show what was
// typed, "Gravar" is on and writes it, and the printed mark stays.
TEST_F(AberturaOficinaImpressaoTest, ValuesTypedBeforeImprimirAreKeptAndSaved) {
    const struct {
        bool imprime;
        QString dav;  // DAV_IMPRESSO after the save
    } casos[] = {{false, QStringLiteral("1")}, {true, QStringLiteral("2")}};
    const int numero = ordemCompleta();
    const QString pdf = QDir(pastaTemporaria()).filePath(QStringLiteral("dav_abertura.pdf"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imprime ? "printed" : "declined");
        // Both rounds use the same order, so its state is put back first. Clearing
        // DETALHAMENTO_PROBLEMA matters most: both rounds type the same remarks, and text saved by
        // the first would hide a failure in the second.
        executa(
            "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Aberta', DAV_IMPRESSO = '1', "
            "DAV_IMPRESSO_DATA = NULL, DESCRICAO = 'GUARDADA', DETALHAMENTO_PROBLEMA = NULL "
            "WHERE NUMERO = " +
            std::to_string(numero));
        erros_.clear();
        auto j = abre(numero);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        ASSERT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("GUARDADA"));
        d.clica(QStringLiteral("btnalterar"));
        ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        const QString descricao =
            c.imprime ? QStringLiteral("FREIO E OLEO") : QStringLiteral("SO FREIO");
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("medetalhamento_problema"), QStringLiteral("RUIDO AO FREAR"));
        d.foca(QStringLiteral("edtnome_solicitante"));
        messages().answers = {c.imprime};
        QFile::remove(pdf);
        QStringList previas;
        // The two comJanelas calls are nested because the preview opens while the options window
        // is still handling its click. If the question is declined, the outer callback does not
        // run and both lists stay empty.
        const QStringList abertas =
            comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[&](Driver& o) {
                           previas = comJanelas(
                               [&] { o.clica(QStringLiteral("btnselecionar")); }, {[&](Driver& p) {
                                   static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                               }});
                       }});
        EXPECT_EQ(mensagens(), QStringList{kPergunta});
        EXPECT_EQ(erros_, QStringList());
        if (c.imprime) {
            EXPECT_EQ(abertas, QStringList{QStringLiteral(
                                   "frmmov_ordem_servico_oficina_mecanica_opcao_impressao")});
            EXPECT_EQ(previas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
            EXPECT_TRUE(QFile::exists(pdf));
        } else {
            EXPECT_EQ(abertas, QStringList());
        }
        // Read before "Gravar", so a "2" here can only have been written by the print itself. The
        // save further down must then not put the old "1" back.
        EXPECT_EQ(coluna(numero, QStringLiteral("DAV_IMPRESSO")), c.dav);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), descricao);
        EXPECT_EQ(d.texto(QStringLiteral("medetalhamento_problema")),
                  QStringLiteral("RUIDO AO FREAR"));
        ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));

        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(erros_, QStringList());
        EXPECT_EQ(coluna(numero, QStringLiteral("DESCRICAO, DETALHAMENTO_PROBLEMA, DAV_IMPRESSO")),
                  descricao + QStringLiteral("|RUIDO AO FREAR|") + c.dav);
    }
}

// The closing window printed for real (options window, report library) with freight typed and not
// saved: the order is marked printed, the freight and the total it makes stay, and "Gravar"
// stores them with the mark.
TEST_F(AberturaOficinaImpressaoTest, TheClosingWindowPrintedKeepsTheTypedFreightAndTheMark) {
    const int numero = ordemCompleta();
    executa("UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Aberta' WHERE NUMERO = " +
            std::to_string(numero));
    numero_documento = numero;
    auto j = criaTela(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("4"));
    // Leaving the freight field brings the total up to date. The other amounts come to 215, so a
    // freight of 4 gives 219,00.
    d.foca(QStringLiteral("edtvalor_despesa"));
    ASSERT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), QStringLiteral("219,00"));
    const QString pdf = QDir(pastaTemporaria()).filePath(QStringLiteral("dav_baixa.pdf"));
    messages().answers = {true};
    QStringList previas;
    const QStringList abertas =
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[&](Driver& o) {
                       previas = comJanelas(
                           [&] { o.clica(QStringLiteral("btnselecionar")); }, {[&](Driver& p) {
                               static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                           }});
                   }});
    EXPECT_EQ(abertas,
              QStringList{QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_impressao")});
    EXPECT_EQ(previas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_EQ(erros_, QStringList());
    // The row now has the new mark but still the old freight of 15: printing stored the mark
    // alone, while the typed 4 exists only on screen.
    EXPECT_EQ(coluna(numero, QStringLiteral("DAV_IMPRESSO, VALOR_FRETE")), QStringLiteral("2|15"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_frete")), QStringLiteral("4,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), QStringLiteral("219,00"));

    // "Não" to the closing question still saves the typed values. The order stays "Aberta", with
    // freight 4, total 219 and the print mark 2.
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?")});
    EXPECT_EQ(erros_, QStringList());
    EXPECT_EQ(
        coluna(numero, QStringLiteral("STATUS, DAV_IMPRESSO, VALOR_FRETE, TOTAL_ORDEM_SERVICO")),
        QStringLiteral("Aberta|2|4|219"));
}

}  // namespace abertura_oficina_impressao
}  // namespace zx::test
