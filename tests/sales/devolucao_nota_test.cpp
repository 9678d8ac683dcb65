// Returns from the invoice window: "Devolver" on an authorised NF-e (its refusals, the whole
// return with its header, reference, lines and shares, the returned invoice marked only when
// the return is saved), the control of quantities already given back, and the sales orders
// behind a saved return (one question per order, cancelling with the password, splitting a
// partly returned line, reopening purchase orders, one transaction for every write).
#include "fixture_devolucao_nota.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/modelo_grade.h"
#include "sales/acoes_nota_venda.h"
#include "sales/devolucao_nota.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <deque>

namespace zx::test {
namespace devolucao_nota {

// Three cases stop before a return is begun and must leave invoice 5 in the window. The last
// passes both questions and fails while the return is being built, so there the window ends up
// empty instead.
TEST_F(DevolucaoNotaTest, DevolverRefusesWhatCannotBeReturnedAndLeavesTheInvoiceShown) {
    struct Caso {
        const char* nome;
        const char* status;
        const char* finalidade;
        const char* empresa;
        // Answers are used in the order the questions come. An empty queue goes with a refusal
        // that must arrive before the first question.
        std::deque<bool> respostas;
        QStringList esperadas;
    };
    // Each case breaks one condition and keeps the others good, so the expected text can come from
    // that condition alone. The messages are compared as a whole list, which also proves that no
    // later question was reached.
    const Caso casos[] = {
        {"not authorised", "NFE Pendente", "Normal", nullptr, {},
         {QStringLiteral("Atenção: Só é possível fazer a devolução de uma NFe com status \"NFE Autorizada\".")}},
        {"a return itself", "NFE Autorizada", "Devolução", nullptr, {},
         {QStringLiteral("Atenção: Não é possível fazer a devolução de uma NFe de devolução. Verifique...")}},
        {"the question answered no", "NFE Autorizada", "Normal", nullptr, {false},
         {QStringLiteral("Confirmação: Tem certeza que deseja fazer a devolução da NFe?")}},
        {"no return account", "NFE Autorizada", "Normal", "PLANO_CONTAS_DEVOLUCAO_NFE = NULL", {true, false},
         {QStringLiteral("Confirmação: Tem certeza que deseja fazer a devolução da NFe?"),
          QStringLiteral("Confirmação: Deseja fazer a devolução parcial?"),
          QStringLiteral("Atenção: Plano de Contas padrão para NFe de devolução não configurado! Informe-o em 1.13.6 - "
                                 "Configurações do Sistema, Vendas → Nota Fiscal → Devolução NFe de Venda. Verifique...")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case stores its invoice as number 5 again, so the row of the case before has to go
        // first.
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        nota(5, c.status, c.finalidade, QString::fromLatin1(kChave));
        linha(5, 1, 1, 4, 25);
        linha(5, 2, 3, 2, 5);
        // A null pointer leaves the company settings as the fixture made them. The change has to
        // be in place before the window opens and the button is clicked.
        if (c.empresa) {
            empresa(c.empresa);
        }
        auto j = abre(5);
        Driver d(j.get());
        messages().answers = c.respostas;
        d.clica(QStringLiteral("btndevolver"));
        EXPECT_EQ(mensagens(), c.esperadas);
        db::ClientDataSet& n = j->nota().cdsnota_fiscal_venda;
        if (c.empresa) {
            // The half-built return is thrown away: a new, empty invoice.
            EXPECT_TRUE(n.fieldByName("CLIENTE").isNull());
            EXPECT_EQ(j->nota().cdsit_nota_venda_produto.recordCount(), 0);
            // The company row is not touched by the delete at the top of the loop, so the account
            // is put back here for whatever case may follow.
            empresa("PLANO_CONTAS_DEVOLUCAO_NFE = '3.01'");
        } else {
            // The number and the status together show that the same invoice is still loaded, not a
            // new one that happens to carry some of its data.
            EXPECT_EQ(n.fieldByName("NUMERO").asInteger(), 5);
            EXPECT_EQ(n.fieldByName("STATUS").asString(), QString::fromUtf8(c.status));
        }
        // One row means that nothing was stored for the return, whether it was refused at once or
        // thrown away half-built.
        EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringLiteral("1"));
        j->reject();
    }
}

// A return nature that is not registered is told once, naming it and where it is set; the
// window is left empty instead of holding lines every post of which it would refuse.
TEST_F(DevolucaoNotaTest, AnUnregisteredReturnNatureIsToldOnceAndNothingIsFilled) {
    notaAutorizada();
    // The invoice's nature 5.102.01 still leads to 1.202.01; just the registration of the target
    // is removed. That separates an unregistered nature from one with no return nature set.
    executa("DELETE FROM CAD_NATUREZA_OPERACAO WHERE CADASTRO = '1.202.01'");
    auto j = abre(5);
    Driver d(j.get());
    messages().answers = {true, false};
    d.clica(QStringLiteral("btndevolver"));
    EXPECT_EQ(mensagens(),
              QStringList({QStringLiteral("Confirmação: Tem certeza que deseja fazer a devolução da NFe?"),
                           QStringLiteral("Confirmação: Deseja fazer a devolução parcial?"),
                           QStringLiteral("Atenção: Natureza de Operação de Devolução 1.202.01 não Cadastrada. "
                                          "Cadastre-a, ou informe outra para a Natureza 5.102.01 em 1.8 - "
                                          "Configurações de CFOP de Entrada. Verifique...")}));
    EXPECT_TRUE(j->nota().cdsnota_fiscal_venda.fieldByName("CLIENTE").isNull());
    EXPECT_EQ(j->nota().cdsit_nota_venda_produto.recordCount(), 0);
    // Leaving the window asks nothing more.
    d.foca(QStringLiteral("edtcliente"));
    // Moving from one field to the next runs the exit handling of the field left behind. The
    // message list was emptied by the check above, so a repeated warning would show up here.
    d.foca(QStringLiteral("edtnatureza_operacao_01"));
    EXPECT_EQ(mensagens(), QStringList());
    j->reject();
}

// The return is checked twice: first as built in memory, with the database still unmarked, and
// then after the save. Checking the mark at both moments is what ties it to the save and not to
// the click.
TEST_F(DevolucaoNotaTest, AWholeReturnCopiesTheInvoiceAndMarksItReturnedOnlyWhenSaved) {
    notaAutorizada();
    auto j = abre(5);
    Driver d(j.get());
    messages().answers = {true, false};  // return it; not partly
    d.clica(QStringLiteral("btndevolver"));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("Confirmação: Tem certeza que deseja fazer a devolução da NFe?"),
                                        QStringLiteral("Confirmação: Deseja fazer a devolução parcial?")}));
    NotaFiscalVenda& nf = j->nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    const auto t = [&](const char* c) { return n.fieldByName(c).asString(); };
    // The return is a new invoice with its own number. Were it still 5, saving would write over
    // the invoice being returned.
    EXPECT_NE(n.fieldByName("NUMERO").asInteger(), 5);
    EXPECT_EQ(t("CLIENTE"), QStringLiteral("1"));
    EXPECT_EQ(t("NOME_CLIENTE"), QStringLiteral("CLIENTE SP"));
    // The sale nature 5.102.01 of the returned invoice is turned into the matching return nature,
    // and the description has to follow the new code and not the old one.
    EXPECT_EQ(t("NATUREZA_OPERACAO_01"), QStringLiteral("1.202.01"));
    EXPECT_EQ(t("DESCRICAO_NATUREZA_OPERACAO_01"), QStringLiteral("DEVOLUCAO DE VENDA"));
    EXPECT_EQ(t("NOTA_FISCAL_ENTRADA"), QStringLiteral("2"));
    EXPECT_EQ(t("FINALIDADE_EMISSAO_NFE"), QStringLiteral("Devolução"));
    // The return starts as not yet received: '1' is the value the return tab shows as "Não".
    EXPECT_EQ(t("DEVOLUCAO_RECEBIDA"), QStringLiteral("1"));
    EXPECT_EQ(t("PLANO_CONTAS"), QStringLiteral("3.01"));
    EXPECT_EQ(t("MODELO_NOTA_REFERENCIADA"), QStringLiteral("55"));
    EXPECT_EQ(t("OBSERVACAO_EXTRA"),
              QStringLiteral("Endereço de Entrega: RUA DA MATRIZ, 100 - CENTRO. CAMPINAS - SP; \rPEDIDO DO CLIENTE 77"));
    // The shares of both lines: freight 10 + 5, expenses 2 + 1, discount 4.
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_FRETE").asFloat(), 15.0);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_DESPESA").asFloat(), 3.0);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_DESCONTO").asFloat(), 4.0);
    db::ClientDataSet& r = nf.cdsit_nota_venda_referenciada;
    ASSERT_EQ(r.recordCount(), 1);
    // The reference holds the key in its formatted form, the same form in which the helper calls
    // of these tests store references. The number beside it leads back to invoice 5.
    EXPECT_EQ(r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString(), kChaveFormatada);
    EXPECT_EQ(r.fieldByName("NUMERO_NOTA_FISCAL").asInteger(), 5);
    EXPECT_EQ(j->ano_nota_referenciada(), 2026);
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    ASSERT_EQ(it.recordCount(), 2);
    // The cursor is placed explicitly, because building the return may leave it on another line.
    // The lines are expected in the order of the returned invoice: product 1, then product 3.
    it.first();
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 1);
    EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE").asFloat(), 4.0);
    EXPECT_DOUBLE_EQ(it.fieldByName("VALOR").asFloat(), 25.0);
    EXPECT_EQ(it.fieldByName("NATUREZA_OPERACAO").asString(), QStringLiteral("1.202.01"));
    // A whole return keeps no order link: the returned invoice's lines carry it.
    EXPECT_TRUE(it.fieldByName("NUMERO_PEDIDO_IMPORTADO").isNull());
    it.next();
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 3);
    EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE").asFloat(), 2.0);
    // Not yet saved: the returned invoice is not marked.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COALESCE(DEVOLVIDO, '') FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5")), QString());

    // Saved: marked in the same transaction.
    grava(nf);
    // A failed save is reported through this flag, so it is checked before the database is read;
    // otherwise a missing mark could not be told from a save that never happened.
    ASSERT_FALSE(nf.erro_gravacao);
    EXPECT_EQ(coluna(QStringLiteral("SELECT DEVOLVIDO FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5")), QStringLiteral("2"));
    j->reject();
}

// A return without its exit date: entering the lines' grid says nothing and stays there; the
// save says it once, on the date; typed, the return is stored.
TEST_F(DevolucaoNotaTest, TheMissingExitDateIsToldOncePerSaveAndNotOnEnteringTheGrid) {
    notaAutorizada();
    auto j = abre(5);
    Driver d(j.get());
    messages().answers = {true, false};  // return it; not partly
    d.clica(QStringLiteral("btndevolver"));
    mensagens();
    const QString falta = QStringLiteral("Atenção: Data de Saída da Nota não Informada ou Inválida. Verifique...");
    // The second round shows that the first visit to the grid left nothing behind that would bring
    // the warning up later. Focus goes to another field first so that entering the grid is a real
    // change of focus each time.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        d.foca(QStringLiteral("edtmodalidade_frete"));
        d.foca(QStringLiteral("dbnota_venda_produto"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(d.focado(), QStringLiteral("dbnota_venda_produto"));
    }
    // The save key is pressed from the button, away from the date, so the focus found on the date
    // afterwards must have been put there by the refused save.
    d.foca(QStringLiteral("btngravar"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList{falta});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_saida"));
    // Going back to the grid after the refused save must be silent too: the warning belongs to the
    // save and not to leaving the empty date field.
    d.foca(QStringLiteral("dbnota_venda_produto"));
    EXPECT_EQ(mensagens(), QStringList());
    // The date is typed as bare digits, day, month and year. Today's date is used so that the test
    // does not depend on the day it is run.
    d.digita(QStringLiteral("edtdata_saida"), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    d.foca(QStringLiteral("btngravar"));
    d.tecla(Qt::Key_F10);
    // The list is kept in a variable because reading it empties it, and two different texts have
    // to be looked for.
    const QStringList gravacao = mensagens();
    EXPECT_FALSE(gravacao.contains(falta));
    // The missing date has a second wording, slightly different from the first. Both must be
    // absent, or the date would still be reported under the other text.
    EXPECT_FALSE(gravacao.contains(QStringLiteral("Atenção: Data da Saída da nota não informada ou inválida. Verifique...")));
    messages().answers = {true};
    j->reject();
    mensagens();
}

TEST_F(DevolucaoNotaTest, AnAbandonedReturnLeavesTheReturnedInvoiceUnmarked) {
    notaAutorizada();
    auto j = abre(5);
    Driver d(j.get());
    messages().answers = {true, false};
    d.clica(QStringLiteral("btndevolver"));
    // Without this check the test could pass for the wrong reason: an invoice stays unmarked just
    // as well when no return was ever built.
    ASSERT_EQ(j->nota().cdsit_nota_venda_produto.recordCount(), 2);
    messages().answers = {true};  // leave without saving
    // Clearing the window discards the return after the question is answered yes. Neither the mark
    // nor a second invoice may be in the database afterwards.
    j->btnlimparClick();
    EXPECT_EQ(coluna(QStringLiteral("SELECT COALESCE(DEVOLVIDO, '') FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5")), QString());
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringLiteral("1"));
    j->reject();
}

TEST_F(DevolucaoNotaTest, TheQuantityControlSumsEachSideOnItsOwn) {
    // Invoice 5: two lines, 6 units. Earlier returns as given; "Devolver" goes on or is refused.
    struct Caso {
        const char* nome;
        // Each quantity becomes a line of product 1, although invoice 5 holds 4 units of it and 2
        // of product 3. The control therefore compares total units and not products: 2 + 2 + 2 = 6
        // reaches the invoice's 4 + 2 = 6 and is refused.
        std::vector<double> devolvidas;  // the lines of one earlier return
        const char* status;
        bool recusa;
    };
    // The last two cases give back 6 of 6 units and would be refused by quantity alone. They go on
    // because a cancelled or voided return does not count.
    const Caso casos[] = {
        // One line giving back 4 of 6: each sum once, so it may go on (joined, 4 x 2 = 8 > 6 x 1).
        {"one line of 4", {4}, "NFE Autorizada", false},
        // Three lines giving back all 6 (joined, 6 x 2 = 12 < 6 x 3 = 18 would let it through).
        {"three lines of 2", {2, 2, 2}, "NFE Autorizada", true},
        {"all of it, but cancelled", {4, 2}, "NFE Cancelada", false},
        {"all of it, voided", {6}, "NFE Inutilizada", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        notaAutorizada();
        // The earlier return and its reference must be stored before the button is clicked, since
        // the control finds what was given back through the reference to invoice 5.
        nota(8, c.status, "Devolução", {});
        for (std::size_t i = 0; i < c.devolvidas.size(); ++i) {
            linha(8, static_cast<int>(i) + 1, 1, c.devolvidas[i], 25);
        }
        referencia(8, 1, kChaveFormatada, 5);
        auto j = abre(5);
        Driver d(j.get());
        messages().answers = {true, false};
        d.clica(QStringLiteral("btndevolver"));
        const QStringList m = mensagens();
        // Taking the last entry of an empty list is undefined, so the size is checked first. Just
        // the last message matters here, because the questions come before the refusal.
        ASSERT_GE(m.size(), 1);
        if (c.recusa) {
            EXPECT_EQ(m.back(), QStringLiteral("Atenção: Todos os itens da nota nº 5 já foram devolvidos. Verifique..."));
            // The refusal comes before the window's contents are replaced, so invoice 5 is still
            // loaded.
            EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("NUMERO").asInteger(), 5);
        } else {
            EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString(),
                      QStringLiteral("Devolução"))
                << m.join(QLatin1Char('\n')).toStdString();
        }
        // This answers a question that closing may raise over an unsaved return. The messages are
        // then emptied so that they do not reach the next case.
        messages().answers = {true};
        j->reject();
        mensagens();
    }
}

TEST_F(DevolucaoNotaTest, ASavedReturnLeavesItselfOutButACreatedOneCountsEveryReturn) {
    notaAutorizada();
    // Return 8 gave back everything; it is itself in the window now.
    nota(8, "NFE Pendente", "Devolução", {});
    linha(8, 1, 1, 4, 25);
    linha(8, 2, 3, 2, 5);
    referencia(8, 1, kChaveFormatada, 5);
    // The control is called directly on a loaded return, without a window, so the only thing that
    // changes between the calls is what they are asked to count.
    NotaFiscalVenda nf(dm->Firebird);
    nf.abre(1, 8);
    // Return 8 holds 4 + 2 = 6 of the 6 units. Counted against itself it could never be saved
    // again, so a return being saved leaves its own lines out.
    verifica_quantidade_devolvida(nf, {}, false);  // its own save: nothing else returned
    EXPECT_EQ(mensagens(), QStringList());
    // With the last argument true, return 8 counts as well: 6 of 6 units are gone. The message is
    // shown first and the exception then stops the caller.
    EXPECT_THROW(verifica_quantidade_devolvida(nf, kChaveFormatada, true), Abort);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Todos os itens da nota nº 5 já foram devolvidos. Verifique...")});
    // Without the company's control, nothing is checked.
    empresa("CONTROLA_DEVOLUCAO_VENDA = '1'");
    // This is the same call that was refused above, so its silence can only come from the company
    // setting.
    verifica_quantidade_devolvida(nf, kChaveFormatada, true);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(DevolucaoNotaTest, OneUnitIsReturnedWholeAndASyntheticAccountIsNotTaken) {
    // Account '3' is the group above '3.01'. Unlike a missing account, which stops the return, a
    // group account lets it go on and leaves the field empty for the user to fill.
    empresa("PLANO_CONTAS_DEVOLUCAO_NFE = '3'");
    nota(5, "NFE Autorizada", "Normal", QString::fromLatin1(kChave));
    linha(5, 1, 1, 1, 25);
    auto j = abre(5);
    Driver d(j.get());
    // One answer is enough, because a single unit cannot be split and the second question is
    // skipped. The exact message list below confirms it.
    messages().answers = {true};
    d.clica(QStringLiteral("btndevolver"));
    // Exactly one unit: no question about a partial return.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Tem certeza que deseja fazer a devolução da NFe?")});
    db::ClientDataSet& n = j->nota().cdsnota_fiscal_venda;
    EXPECT_EQ(n.fieldByName("FINALIDADE_EMISSAO_NFE").asString(), QStringLiteral("Devolução"));
    EXPECT_TRUE(n.fieldByName("PLANO_CONTAS").asString().isEmpty());
    EXPECT_EQ(j->nota().cdsit_nota_venda_produto.recordCount(), 1);
    j->reject();
}

TEST_F(DevolucaoNotaTest, AKeyTypedIntoAReturnIsRefusedWhenThatInvoiceWasGivenBackWhole) {
    notaAutorizada();
    // Return 8 gave back 4 of the 6 units: a second return may still be made.
    nota(8, "NFE Autorizada", "Devolução", {});
    linha(8, 1, 1, 4, 25);
    referencia(8, 1, kChaveFormatada, 5);
    auto j = abre(5);
    Driver d(j.get());
    // The third answer is needed because return 8 already refers to invoice 5; without earlier
    // returns the first two are enough.
    messages().answers = {true, false, true};  // return; not partly; refer to it again
    d.clica(QStringLiteral("btndevolver"));
    // The reference must exist before it is edited below, since the key is typed over this row and
    // not into a new one.
    ASSERT_EQ(j->nota().cdsit_nota_venda_referenciada.recordCount(), 1);
    mensagens();
    // Now return 8 gives back everything: the key typed again is refused and not kept.
    executa("UPDATE MOV_IT_NOTA_VENDA_PRODUTO SET QUANTIDADE = 6 WHERE NUMERO = 8");
    db::ClientDataSet& r = j->nota().cdsit_nota_venda_referenciada;
    // The row has to be in edit state before its field can be changed.
    r.edit();
    // setText takes the path of typed text, so the field's own check runs. Return 8 now holds 6 of
    // the 6 units, where 4 of 6 was still accepted above.
    EXPECT_THROW(r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setText(QString::fromLatin1(kChave)), Abort);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Todos os itens da nota nº 5 já foram devolvidos. Verifique...")});
    // The typed key was the bare form, so finding the formatted one shows that the former value is
    // intact and not merely equal in digits.
    EXPECT_EQ(r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString(), kChaveFormatada);
    r.cancel();
    j->reject();
}

// The partial return: the window of the invoice's lines, driven through its controls.
class DevolucaoParcialTest : public DevolucaoNotaTest {
protected:
    // The partial return opens a window of its own, which has to be registered before the button
    // can bring it up. The third line goes in with plain SQL because it needs a percentage
    // discount: 2 x 10.00 is 20.00, less 5 % is the stored 19.
    void SetUp() override {
        DevolucaoNotaTest::SetUp();
        registra_tela_importacao_devolucao();
        notaAutorizada();
        // A third line: 2 units at 10.00 with 5 % off.
        executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, TRIBUTO_ICMS, "
                "ALIQUOTA_ICMS) VALUES (1, 1, 5, 3, 2, 'PRODUTO 2', 'UN', '5.102.01', 2, 10, 5, 19, '000', 18)");
    }
    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda")); }
    // Columns are found by field name, so reordering the grid does not make these helpers press
    // the wrong cell.
    static int coluna(Driver& d, const char* campo) {
        return static_cast<ui::ModeloGrade*>(grade(d)->model())->colunaDoCampo(campo);
    }
    // This toggles the choice of a line. The lines start chosen, so one call takes a line out of
    // the return. Setting the current cell is not enough; the click signal is sent by hand because
    // the toggle answers to it.
    static void marca(Driver& d, int linha) {
        QTableView* g = grade(d);
        const QModelIndex i = g->model()->index(linha, coluna(d, "REGISTRO_SELECIONADO"));
        g->setCurrentIndex(i);
        emit g->clicked(i);
    }
    // The text is written with the edit role, the way a cell editor commits its value, so the
    // model converts it as it would a typed quantity.
    static void quantidade(Driver& d, int linha, const QString& texto) {
        QTableView* g = grade(d);
        const QModelIndex i = g->model()->index(linha, coluna(d, "QUANTIDADE"));
        g->setCurrentIndex(i);
        g->model()->setData(i, texto, Qt::EditRole);
    }
    // This is the data behind the grid itself and not a copy: moving its cursor also moves the
    // grid's row.
    static db::ClientDataSet& tabela(Driver& d) {
        return static_cast<ui::ModeloGrade*>(grade(d)->model())->dataSet();
    }
    // "Devolver" asked for a partial return, the window worked by the script.
    void devolveParcial(Tfrmmov_nota_fiscal_venda& j, std::function<void(Driver&)> roteiro) {
        Driver d(&j);
        // The first yes confirms the return and the second asks for a partial one, which is what
        // opens the window of lines.
        messages().answers = {true, true};
        // The click does not come back until the window of lines is closed, so the script has to
        // be handed over beforehand and runs while the click is still in progress.
        abertas = comJanelas([&] { d.clica(QStringLiteral("btndevolver")); }, {std::move(roteiro)});
    }
    // Names of the windows opened by the last partial return, in order, for tests that check that
    // the right one came up.
    QStringList abertas;
};

TEST_F(DevolucaoParcialTest, ThePartialReturnTakesTheChosenLinesWithTheirSharesScaled) {
    auto j = abre(5);
    devolveParcial(*j, [](Driver& d) {
        db::ClientDataSet& t = tabela(d);
        ASSERT_EQ(t.recordCount(), 3);
        QStringList linhas;
        // The lines are read through a cloned cursor, which shares the data but has a position of
        // its own, so the walk leaves the grid's current row alone.
        db::ClientDataSet c;
        c.cloneCursor(t);
        for (c.first(); !c.eof(); c.next()) {
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(c.fieldByName("PRODUTO").asString(), c.fieldByName("QUANTIDADE").asString(),
                               c.fieldByName("TOTAL").asString(), c.fieldByName("REGISTRO_SELECIONADO").asString());
        }
        // Every line chosen with its invoiced quantity; 2 x 10.00 less 5 % is 19.00.
        EXPECT_EQ(linhas, QStringList({QStringLiteral("1|4|100|2"), QStringLiteral("3|2|10|2"), QStringLiteral("2|2|19|2")}));
        quantidade(d, 0, QStringLiteral("2"));
        marca(d, 1);
        d.clica(QStringLiteral("btnselecionar"));
    });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_nota_fiscal_venda_importacao_devolucao")});
    // The window hands the number of the invoice it took lines from back to its caller through
    // this global.
    EXPECT_EQ(numeros_documentos_importados, std::vector<int>{5});
    NotaFiscalVenda& nf = j->nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    EXPECT_EQ(n.fieldByName("FINALIDADE_EMISSAO_NFE").asString(), QStringLiteral("Devolução"));
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    ASSERT_EQ(it.recordCount(), 2);
    it.first();
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 1);
    EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE").asFloat(), 2.0);
    // A partial return keeps the order link of the returned line.
    EXPECT_EQ(it.fieldByName("NUMERO_PEDIDO_IMPORTADO").asInteger(), 7);
    // The link names both the order and its line, so that a later settlement can find the exact
    // order line the units came from.
    EXPECT_EQ(it.fieldByName("SEQ_PEDIDO_IMPORTADO").asInteger(), 1);
    it.next();
    EXPECT_EQ(it.fieldByName("PRODUTO").asInteger(), 2);
    // Half of line 1's shares (2 of 4): freight 10, expenses 2, discount 4; nothing of line 3.
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_FRETE").asFloat(), 5.0);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_DESPESA").asFloat(), 1.0);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_DESCONTO").asFloat(), 2.0);
    // A partial return never marks the returned invoice, not even when saved.
    EXPECT_FALSE(nf.antes_confirmar_gravacao);
    j->reject();
}

TEST_F(DevolucaoParcialTest, AQuantityThatCannotComeBackIsRefusedAndTheWindowStays) {
    auto j = abre(5);
    devolveParcial(*j, [](Driver& d) {
        // The two questions asked before the window opened are removed first, so that the
        // comparison below sees only the refusal.
        mensagens();
        // The two values lie just outside the two ends of the range: 5 is above the 4 invoiced,
        // and 0 is not above zero. The message gives the limit with three decimals.
        for (const char* q : {"5", "0"}) {
            SCOPED_TRACE(q);
            quantidade(d, 0, QString::fromLatin1(q));
            d.clica(QStringLiteral("btnselecionar"));
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A Quantidade a Devolver do Produto CAMISETA "
                                                              "deve ser maior que zero e no máximo 4,000. Verifique...")});
            EXPECT_TRUE(d.janela()->isVisible());
        }
        // Leaving without choosing must undo nothing, because nothing was done yet: the returned
        // invoice was not replaced while the window was open.
        d.clica(QStringLiteral("btnsair"));
    });
    // Left without a choice: no return at all, the returned invoice still shown.
    EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("NUMERO").asInteger(), 5);
    EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("STATUS").asString(), QStringLiteral("NFE Autorizada"));
    j->reject();
}

TEST_F(DevolucaoParcialTest, TheItemLimitCountsTheLinesTheReturnWillHold) {
    // The limit has a switch of its own, '2' being on, beside the number of lines allowed.
    empresa("USA_LIMITE_ITENS_NOTA_VENDA = '2', QUANTIDADE_ITENS_NOTA_PRODUTO = 2");
    auto j = abre(5);
    devolveParcial(*j, [](Driver& d) {
        mensagens();
        // Three lines chosen for a limit of two: refused, whatever the invoice itself holds.
        d.clica(QStringLiteral("btnselecionar"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Somente é permitido lançar no máximo 2 Itens na Nota "
                                                          "Fiscal com Produtos. Verifique...")});
        // Taking out the third line brings 3 chosen lines down to 2. The limit is inclusive, so
        // the same button now succeeds in the same window.
        marca(d, 2);
        d.clica(QStringLiteral("btnselecionar"));
    });
    EXPECT_EQ(j->nota().cdsit_nota_venda_produto.recordCount(), 2);
    j->reject();
}

// The settlement of the sales orders behind a stored return.
class PedidosDevolucaoTest : public DevolucaoNotaTest {
protected:
    void SetUp() override {
        DevolucaoNotaTest::SetUp();
        // The clock is fixed because cancelling an order writes the current date, which a test
        // compares with 2026-12-15.
        relogio = [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); };
    }
    void TearDown() override {
        // The clock is a global that outlives the test, so the real one is put back before the
        // base fixture is taken down.
        relogio = [] { return QDateTime::currentDateTime(); };
        DevolucaoNotaTest::TearDown();
    }
    void pedido(int numero, const char* status = "Faturado") {
        executa(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO) "
                               "VALUES (1, %1, '%2', '2026-11-01', 'X')")
                    .arg(numero)
                    .arg(QString::fromUtf8(status))
                    .toStdString());
    }
    // The total is worked out from quantity and price, so 10 units at 25 are stored as 250. A
    // purchase order of 0 is stored as NULL, which linhasPedido shows as 0 again.
    void linhaPedido(int numero, int seq, int produto, double quantidade, double faturada, double valor,
                     const char* status = "Faturado", int compra = 0) {
        executa(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                               "QUANTIDADE_FATURADA, VALOR, TOTAL, STATUS, NUMERO_PEDIDO_COMPRA, DATA_INCLUSAO) VALUES "
                               "(1, %1, %2, %3, %4, %5, %6, %7, '%8', %9, '2026-11-01')")
                    .arg(numero)
                    .arg(seq)
                    .arg(produto)
                    .arg(quantidade)
                    .arg(faturada)
                    .arg(valor)
                    .arg(quantidade * valor)
                    .arg(QString::fromUtf8(status))
                    .arg(compra > 0 ? QString::number(compra) : QStringLiteral("NULL"))
                    .toStdString());
    }
    // Return 9 (pending, return nature) of invoice 5, with the lines given.
    void devolucao() {
        // Only the header and the reference are stored. Tests add lines to return 9 when they need
        // them; without its own order links, the settlement reaches the orders through the lines
        // of the referenced invoice 5.
        nota(9, "NFE Pendente", "Devolução", {});
        referencia(9, 1, kChaveFormatada, 5);
    }
    // Runs the settlement of return 9, each order-option window answered in turn, each
    // password window by its script (the text typed; empty: cancelled).
    QStringList liquida(std::vector<QString> respostas, std::vector<const char*> senhas = {}) {
        // The return is loaded from the database for each run, so changes a test made with SQL
        // just before are seen.
        NotaFiscalVenda nf(dm->Firebird);
        nf.abre(1, 9);
        std::vector<std::function<void(Driver&)>> roteiros;
        std::size_t s = 0;
        for (const QString& r : respostas) {
            // The order number is read from one global and the answer given through another; the
            // window is then accepted without touching its controls. Recording the number is what
            // lets a test check which orders were asked about, and in which order.
            roteiros.push_back([r, this](Driver& d) {
                pedidosPerguntados << numero_pedido_venda_opcao;
                texto_retorno = r;
                static_cast<QDialog*>(d.janela())->accept();
            });
            // Only "Cancelar" leads to a password window, and scripts are used strictly in turn,
            // so its script must follow right behind. Two "Cancelar" answers with two passwords
            // become four scripts: option, password, option, password.
            if (r == QLatin1String("Cancelar") && s < senhas.size()) {
                const char* senha = senhas[s++];
                roteiros.push_back([senha](Driver& d) {
                    if (*senha) {
                        d.digita(QStringLiteral("edtsenha"), QString::fromLatin1(senha));
                        d.clica(QStringLiteral("btnok"));
                    } else {
                        d.clica(QStringLiteral("btncancelar"));
                    }
                });
            }
        }
        return comJanelas([&] { atualiza_pedidos_venda_devolucao(nf, nullptr); }, roteiros);
    }
    // Each row reads as line, quantity, billed quantity, total, status and purchase order. Sorting
    // by line keeps the comparison stable when a split adds new lines at the end.
    QStringList linhasPedido(int numero) {
        return linhas(QStringLiteral("SELECT SEQ, QUANTIDADE, QUANTIDADE_FATURADA, TOTAL, STATUS, "
                                     "COALESCE(NUMERO_PEDIDO_COMPRA, 0) FROM MOV_IT_PEDIDO_VENDA WHERE NUMERO = %1 "
                                     "ORDER BY SEQ")
                          .arg(numero));
    }
    // Order numbers in the sequence the option window asked about them, gathered over the runs of
    // one test.
    QStringList pedidosPerguntados;
};

TEST_F(PedidosDevolucaoTest, EachSalesOrderIsAskedOnceInOrderNumberOrder) {
    notaAutorizada();
    // The returned invoice's lines: two of order 7, one of order 3.
    executa("UPDATE MOV_IT_NOTA_VENDA_PRODUTO SET NUMERO_PEDIDO_IMPORTADO = 7 WHERE NUMERO = 5");
    linha(5, 3, 4, 1, 8, 0, 0, 0, 3, 1);
    pedido(7);
    pedido(3);
    linhaPedido(7, 1, 1, 4, 4, 25);
    linhaPedido(7, 2, 3, 2, 2, 5);
    linhaPedido(3, 1, 4, 1, 1, 8);
    devolucao();
    // The first answer is none of the known actions and meets order 3, which must then stay as it
    // is. The second meets order 7. Three order lines are involved, but only two windows may open.
    const QStringList janelas = liquida({QStringLiteral("MOTIVO QUALQUER DO CLIENTE"), QStringLiteral("Reabrir")});
    EXPECT_EQ(janelas.size(), 2) << janelas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(pedidosPerguntados, QStringList({QStringLiteral("3"), QStringLiteral("7")}));
    // Order 3 left alone, order 7 reopened.
    EXPECT_EQ(linhasPedido(3), QStringList{QStringLiteral("1|1|1|8|Faturado|0")});
    // Reopening sets both lines back to pending with nothing billed; quantity and total stay,
    // since the goods are still ordered.
    EXPECT_EQ(linhasPedido(7), QStringList({QStringLiteral("1|4|0|100|Pendente|0"), QStringLiteral("2|2|0|10|Pendente|0")}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT SITUACAO_PEDIDO_VENDA_ORIGINAL FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 9")),
              QStringLiteral("Reaberto"));
}

TEST_F(PedidosDevolucaoTest, CancellingNeedsThePasswordAndSplitsAPartlyReturnedLine) {
    nota(5, "NFE Autorizada", "Normal", QString::fromLatin1(kChave));
    linha(5, 1, 1, 4, 25, 0, 0, 0, 7, 1);  // 4 of the order line's 10 units
    pedido(7);
    linhaPedido(7, 1, 1, 10, 4, 25);
    devolucao();
    // The return's own line carries no order link, so the order line has to be found through
    // invoice 5.
    linha(9, 1, 1, 4, 25);
    // A wrong password brings the question back; the second "Cancelar" is confirmed.
    const QStringList janelas = liquida({QStringLiteral("Cancelar"), QStringLiteral("Cancelar")}, {"ERRADA", "Modelo-de-Teste-1"});
    EXPECT_EQ(janelas, QStringList({QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"), QStringLiteral("frmsenha_prevencao"),
                                    QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"), QStringLiteral("frmsenha_prevencao")}));
    // The line keeps 6 units at its price; the 4 returned go to a new cancelled line.
    EXPECT_EQ(linhasPedido(7), QStringList({QStringLiteral("1|6|4|150|Faturado|0"), QStringLiteral("2|4|0|100|Cancelado|0")}));
    // Another line is still open: the order itself is not cancelled.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COALESCE(MOTIVO_CANCELAMENTO, '') FROM MOV_PEDIDO_VENDA WHERE NUMERO = 7")), QString());
    // The decision is kept in two places: the action on the return's line and, in other words, the
    // resulting state on its header.
    EXPECT_EQ(coluna(QStringLiteral("SELECT NOTA_DEVOLUCAO_ACAO_PEDIDO FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE NUMERO = 9")),
              QStringLiteral("Cancelar"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT SITUACAO_PEDIDO_VENDA_ORIGINAL FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 9")),
              QStringLiteral("Cancelado"));
}

// An order line behind a return is settled once, however many references lead to it: the
// return's own order-linked lines (a partial return) under two referenced invoices, and the
// returned invoice's lines under its key typed twice.
TEST_F(PedidosDevolucaoTest, AnOrderLineIsSettledOnceHoweverManyReferencesLeadToIt) {
    // The cases reach the same order line by two routes: the return's own linked line seen once
    // per reference, or the lines of invoice 5 seen once per copy of its key.
    const struct {
        const char* caso;
        bool linhasProprias;
        QString segundaChave;
    } casos[] = {
        {"linhas da devolução", true, QStringLiteral("3526 1112 3456 7800 0195 5500 1000 0000 0610 0000 0061")},
        {"mesma chave duas vezes", false, kChaveFormatada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Rows that belong to an order or an invoice are deleted before their parent, so each case
        // starts from empty tables.
        for (const char* t : {"MOV_IT_PEDIDO_VENDA", "MOV_PEDIDO_VENDA", "MOV_IT_NOTA_VENDA_REFERENCIADA",
                              "MOV_IT_NOTA_VENDA_PRODUTO", "MOV_NOTA_FISCAL_VENDA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        nota(5, "NFE Autorizada", "Normal", QString::fromLatin1(kChave));
        linha(5, 1, 1, 4, 25, 0, 0, 0, 7, 1);
        pedido(7);
        linhaPedido(7, 1, 1, 10, 4, 25);
        devolucao();
        referencia(9, 2, c.segundaChave, 6);
        if (c.linhasProprias) {
            linha(9, 1, 1, 4, 25, 0, 0, 0, 7, 1);
        } else {
            linha(9, 1, 1, 4, 25);
        }
        // One answer and one password are supplied, and exactly two windows are expected, so a
        // second round for the same order line would show in the list.
        const QStringList janelas = liquida({QStringLiteral("Cancelar")}, {"Modelo-de-Teste-1"});
        EXPECT_EQ(janelas, QStringList({QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"),
                                        QStringLiteral("frmsenha_prevencao")}));
        // Settled twice, the line would lose another 4 units, leaving 2, and a third line would
        // appear. One settlement gives 10 - 4 = 6 and a single new line of 4.
        EXPECT_EQ(linhasPedido(7),
                  QStringList({QStringLiteral("1|6|4|150|Faturado|0"), QStringLiteral("2|4|0|100|Cancelado|0")}));
    }
}

TEST_F(PedidosDevolucaoTest, AnOrderWithEveryLineCancelledIsCancelledAsReturned) {
    notaAutorizada();
    pedido(7);
    linhaPedido(7, 1, 1, 4, 4, 25);
    linhaPedido(7, 2, 3, 2, 2, 5);
    devolucao();
    liquida({QStringLiteral("Cancelar")}, {"Modelo-de-Teste-1"});
    // Here the whole quantity comes back, 4 of 4 and 2 of 2, so the lines are cancelled in place
    // and no new ones are made. With no open line left, the order itself is cancelled too.
    EXPECT_EQ(linhasPedido(7), QStringList({QStringLiteral("1|4|4|100|Cancelado|0"), QStringLiteral("2|2|2|10|Cancelado|0")}));
    // The reason is the fixed text for returned goods, and the date is that of the clock set in
    // SetUp.
    EXPECT_EQ(coluna(QStringLiteral("SELECT MOTIVO_CANCELAMENTO || '|' || DATA_CANCELAMENTO FROM MOV_PEDIDO_VENDA WHERE NUMERO = 7")),
              QStringLiteral("Produto Devolvido|2026-12-15"));
}

TEST_F(PedidosDevolucaoTest, ReopeningConfirmsThePurchaseOrdersAndReversingDropsTheirLinks) {
    // Both actions start from the same rows, so the differences in the results come from the
    // action alone.
    for (const char* acao : {"Reabrir", "Estornar"}) {
        SCOPED_TRACE(acao);
        for (const char* t : {"MOV_NOTA_FISCAL_VENDA", "MOV_IT_PEDIDO_VENDA", "MOV_PEDIDO_VENDA", "MOV_PEDIDO_COMPRA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        nota(5, "NFE Autorizada", "Normal", QString::fromLatin1(kChave));
        linha(5, 1, 1, 4, 25, 0, 0, 0, 7, 1);
        linha(5, 2, 3, 2, 5, 0, 0, 0, 7, 2);
        pedido(7);
        linhaPedido(7, 1, 1, 10, 4, 25, "Faturado", 40);  // partly returned
        linhaPedido(7, 2, 3, 2, 2, 5, "Pendente", 41);    // already pending: left alone
        executa("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, STATUS) VALUES (1, 40, 'Recebido')");
        executa("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, STATUS) VALUES (1, 41, 'Recebido')");
        devolucao();
        linha(9, 1, 1, 4, 25);
        linha(9, 2, 3, 2, 5);
        liquida({QString::fromLatin1(acao)});
        if (QLatin1String(acao) == QLatin1String("Reabrir")) {
            // Reopening does not split: although 4 of 10 units came back, the whole line is
            // pending again with nothing billed, and its purchase link stays. Purchase order 41 is
            // confirmed as well, even though its order line was already pending and is not
            // rewritten.
            EXPECT_EQ(linhasPedido(7),
                      QStringList({QStringLiteral("1|10|0|250|Pendente|40"), QStringLiteral("2|2|2|10|Pendente|41")}));
            EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_PEDIDO_COMPRA ORDER BY NUMERO")),
                      QStringList({QStringLiteral("40|Confirmado"), QStringLiteral("41|Confirmado")}));
        } else {
            // 4 of 10 returned: a new pending line without the purchase links, the rest kept.
            EXPECT_EQ(linhasPedido(7), QStringList({QStringLiteral("1|6|4|150|Faturado|40"),
                                                    QStringLiteral("2|2|2|10|Pendente|41"),
                                                    QStringLiteral("3|4|0|100|Pendente|0")}));
            // The units reversed are no longer tied to a purchase, so the purchase orders have no
            // reason to change and stay as received.
            EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_PEDIDO_COMPRA ORDER BY NUMERO")),
                      QStringList({QStringLiteral("40|Recebido"), QStringLiteral("41|Recebido")}));
        }
        // The decision is recorded on the return whatever the order line's state.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT NOTA_DEVOLUCAO_ACAO_PEDIDO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                                        "WHERE NUMERO = 9")),
                  QStringList{QString::fromLatin1(acao)});
    }
}

TEST_F(PedidosDevolucaoTest, AFailingStatementLeavesEveryOrderUntouched) {
    notaAutorizada();
    // This line brings in order 8. Orders are settled by rising number, so order 7 is written
    // first and the failure on order 8 comes with work already done.
    linha(5, 3, 4, 1, 8, 0, 0, 0, 8, 1);
    pedido(7);
    pedido(8);
    linhaPedido(7, 1, 1, 4, 4, 25);
    linhaPedido(7, 2, 3, 2, 2, 5);
    linhaPedido(8, 1, 4, 1, 1, 8);
    devolucao();
    // Another workstation holds order 8's line: its write fails after order 7's went through.
    db::Connection outra;
    // A second connection with the same parameters stands in for the other workstation. A
    // transaction of the test's own connection would not conflict in the same way.
    outra.setParams(dm->Firebird.params());
    outra.connect();
    db::Transaction t(outra);
    t.start();
    // The update is left uncommitted, so the row stays held while the settlement runs and tries to
    // write it.
    outra.executeImmediate("UPDATE MOV_IT_PEDIDO_VENDA SET VALOR = 9 WHERE NUMERO = 8", &t);
    EXPECT_THROW(liquida({QStringLiteral("Reabrir"), QStringLiteral("Reabrir")}), db::Error);
    // The other side's change is discarded as well, so the rows read below can differ from the
    // start only through the settlement.
    t.rollback();
    // Order 7 reads as it did before although its statements had succeeded. That holds only if
    // both orders are written in one transaction.
    EXPECT_EQ(linhasPedido(7), QStringList({QStringLiteral("1|4|4|100|Faturado|0"), QStringLiteral("2|2|2|10|Faturado|0")}));
    EXPECT_EQ(linhasPedido(8), QStringList{QStringLiteral("1|1|1|8|Faturado|0")});
    EXPECT_EQ(coluna(QStringLiteral("SELECT COALESCE(SITUACAO_PEDIDO_VENDA_ORIGINAL, '') FROM MOV_NOTA_FISCAL_VENDA "
                                    "WHERE NUMERO = 9")),
              QString());
}

TEST_F(PedidosDevolucaoTest, AReturnOfAnotherNatureOrWithoutReferencesChangesNothing) {
    notaAutorizada();
    pedido(7);
    linhaPedido(7, 1, 1, 4, 4, 25);
    linhaPedido(7, 2, 3, 2, 2, 5);
    devolucao();
    // The return is given a sale nature. The settlement must then stop before asking: a script is
    // supplied, but the list of opened windows has to be empty.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET NATUREZA_OPERACAO_01 = '5.102.01' WHERE NUMERO = 9");
    EXPECT_EQ(liquida({QStringLiteral("Cancelar")}), QStringList());
    // The return nature is put back so that the missing reference is the only reason left for the
    // second run to do nothing.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET NATUREZA_OPERACAO_01 = '1.202.01' WHERE NUMERO = 9");
    executa("DELETE FROM MOV_IT_NOTA_VENDA_REFERENCIADA WHERE NUMERO = 9");
    EXPECT_EQ(liquida({QStringLiteral("Cancelar")}), QStringList());
    EXPECT_EQ(linhasPedido(7), QStringList({QStringLiteral("1|4|4|100|Faturado|0"), QStringLiteral("2|2|2|10|Faturado|0")}));
}

// The mark and the settlement written after the return's own save leave digests that hold on
// both invoices: neither reads as a tampered row afterwards.
TEST_F(PedidosDevolucaoTest, SavingAWholeReturnInTheWindowMarksTheInvoiceAndSettlesItsOrders) {
    notaAutorizada();
    pedido(7);
    linhaPedido(7, 1, 1, 4, 4, 25);
    linhaPedido(7, 2, 3, 2, 2, 5);
    // The digests of invoice 5 and its two lines are written before the window loads them. The
    // test needs them valid at the start, or their state at the end would say nothing about the
    // save.
    grava_digestos(banco(), digestosNota(5, {1, 2}));
    auto j = abre(5);
    Driver d(j.get());
    messages().answers = {true, false};
    d.clica(QStringLiteral("btndevolver"));
    db::ClientDataSet& n = j->nota().cdsnota_fiscal_venda;
    n.edit();
    // The return as built still lacks header data the save asks for; this fills it in. The dataset
    // must already be in edit state.
    cabecalhoGravavel(n);
    // The list is emptied here so that the failure text below shows only what the save said.
    mensagens();
    messages().answers = {false};  // no XML now
    // The settlement runs inside the save, so its option window opens while the key press is still
    // being handled and needs its script beforehand.
    const QStringList janelas = comJanelas([&] { d.tecla(Qt::Key_F10); },
                                           {[this](Driver& o) {
                                               pedidosPerguntados << numero_pedido_venda_opcao;
                                               texto_retorno = QStringLiteral("Reabrir");
                                               static_cast<QDialog*>(o.janela())->accept();
                                           }});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido")})
        << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pedidosPerguntados, QStringList{QStringLiteral("7")});
    // Both later writes are checked: the mark on invoice 5 and the orders reopened. The two lines
    // of order 7 brought up a single question.
    EXPECT_EQ(coluna(QStringLiteral("SELECT DEVOLVIDO FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5")), QStringLiteral("2"));
    EXPECT_EQ(linhasPedido(7), QStringList({QStringLiteral("1|4|0|100|Pendente|0"), QStringLiteral("2|2|0|10|Pendente|0")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SITUACAO_PEDIDO_VENDA_ORIGINAL, FINALIDADE_EMISSAO_NFE FROM MOV_NOTA_FISCAL_VENDA "
                                    "WHERE NUMERO <> 5")),
              QStringList{QStringLiteral("Reaberto|Devolução")});
    // The window gave the return its number, so it is looked up as the one invoice that is not 5.
    const int devolucao = coluna(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO <> 5")).toInt();
    // Three marks are expected for each invoice: one for the header and one for each of its two
    // lines.
    const QStringList holds(3, QStringLiteral("S"));
    // The mark changed the header of invoice 5 after its digest was written, so the digest must
    // have been renewed along with it. The return's header likewise received its order state after
    // its own save.
    EXPECT_EQ(marcas_digestos(banco(), digestosNota(5, {1, 2})), holds);
    EXPECT_EQ(marcas_digestos(banco(), digestosNota(devolucao, {1, 2})), holds);
    j->reject();
}

// Each decision written on a stored return leaves its header and lines with digests that hold,
// a line of a product no order names among them; a header already tampered with stays so.
TEST_F(PedidosDevolucaoTest, TheDecisionsWrittenOnTheReturnKeepItsDigests) {
    // The first three cases cover each action on an untouched return. The fourth changes the
    // header beforehand and expects "N" for it alone, its lines still holding.
    const struct {
        const char* acao;
        bool adulterada;
        QStringList marcas;  // header, then lines 1 to 3
    } casos[] = {
        {"Cancelar", false, QStringList(4, QStringLiteral("S"))},
        {"Reabrir", false, QStringList(4, QStringLiteral("S"))},
        {"Estornar", false, QStringList(4, QStringLiteral("S"))},
        {"Reabrir", true, {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.acao) + (c.adulterada ? " (tampered)" : ""));
        for (const char* t : {"MOV_IT_PEDIDO_VENDA", "MOV_PEDIDO_VENDA", "MOV_IT_NOTA_VENDA_REFERENCIADA",
                              "MOV_IT_NOTA_VENDA_PRODUTO", "MOV_NOTA_FISCAL_VENDA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        notaAutorizada();
        pedido(7);
        linhaPedido(7, 1, 1, 10, 4, 25);  // partly returned: cancelling or reversing splits it
        linhaPedido(7, 2, 3, 2, 2, 5);
        devolucao();
        linha(9, 1, 1, 4, 25);
        linha(9, 2, 3, 2, 5);
        linha(9, 3, 4, 1, 8);
        // The digests must be written after the last line is in place and before the header is
        // altered; the other way round, they would cover the altered text and nothing would be
        // detected.
        grava_digestos(banco(), digestosNota(9, {1, 2, 3}));
        if (c.adulterada) {
            // Just the column is changed, not the digest. The settlement later writes to this same
            // header, and renewing the digest without first checking it would turn the "N" into
            // "S" and hide the change.
            executa("UPDATE MOV_NOTA_FISCAL_VENDA SET OBSERVACAO_EXTRA = 'ALTERADA FORA' WHERE NUMERO = 9");
        }
        if (QLatin1String(c.acao) == QLatin1String("Cancelar")) {
            liquida({QString::fromLatin1(c.acao)}, {"Modelo-de-Teste-1"});
        } else {
            liquida({QString::fromLatin1(c.acao)});
        }
        // This makes sure the decision was really written. Digests that hold on rows nobody
        // touched would prove nothing.
        ASSERT_EQ(coluna(QStringLiteral("SELECT NOTA_DEVOLUCAO_ACAO_PEDIDO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                                        "WHERE NUMERO = 9 AND SEQ = 1")),
                  QString::fromLatin1(c.acao));
        EXPECT_EQ(marcas_digestos(banco(), digestosNota(9, {1, 2, 3})), c.marcas);
    }
}

}  // namespace devolucao_nota
}  // namespace zx::test
