// "Nota" of a service order: the franchise split and its option dialog worked through the
// dialog's controls, and the invoices the closing window's "Nota" makes through the sales
// invoice window, read back from the invoice tables.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "service_orders/faturamento_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/telas_ordem_servico.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_nf_franquia.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace zx::test {
namespace nota_ordem_servico {

using ordem_servico::FranquiaNota;
using ordem_servico::Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia;

// The same refusal is expected from the three ways of leaving the dialog before "Selecionar".
const QString kNaoConfirmados = QStringLiteral(
    "Atenção: Os Dados da Franquia da Nota Fiscal não foram Confirmados. Verifique...");

// The inputs are the order's product and service totals and its franchise; the rest is what the
// split must give. The field texts carry the decimal comma the dialog shows.
struct CasoDivisao {
    double produtos, servicos, franquia;
    double percentual_produto, percentual_servico;
    const char* campo_produto;
    const char* campo_servico;
    int opcao;  // the option that confirms: a share of 0.00 cannot go on an invoice of its own
};

// Each share rounded to cents; the service share absorbs what the rounding leaves.
const CasoDivisao kCasosDivisao[] = {
    {300.00, 700.00, 100.00, 30.00, 70.00, "30,00", "70,00", 3},
    {1.00, 2.00, 10.00, 33.33, 66.67, "3,33", "6,67", 3},
    {1.00, 2.00, 0.01, 33.33, 66.67, "0,00", "0,01", 2},
    {1.00, 1.00, 0.01, 50.00, 50.00, "0,01", "0,00", 1},
};

// Works the split and its dialog without an order or a closing window: divide_franquia makes the
// FranquiaNota, the dialog edits it, and the tests read the outcome from that same object.
class FranquiaDialogoTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // Reading the messages empties them, so what the base SetUp left does not count in the
        // tests.
        mensagens();
    }

    // The dialog writes the amounts and the choice back into f, so f has to outlive it. The tests
    // declare f before the dialog, which destroys them in the right order.
    std::unique_ptr<Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia> abre(
        FranquiaNota& f) {
        auto j = std::make_unique<Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia>(f);
        j->show();
        // Focus is given to widgets of the active window; without this the focus and key checks
        // would have nothing to work on.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    // "Selecionar" as the user reaches it: the focus on the button, then Space.
    static void seleciona(Driver& d) {
        d.foca(QStringLiteral("btnselecionar"));
        d.tecla(Qt::Key_Space);
    }
    static void opcao(Driver& d, int n) {
        // Options are numbered from 1 in the tests and from 0 in the control names: option 3 is
        // rgopcao_2.
        d.controle<QRadioButton>(QStringLiteral("rgopcao_%1").arg(n - 1))->click();
    }
};

TEST_F(FranquiaDialogoTest, TheSplitFollowsTheShareOfProductsAndServicesInCents) {
    for (const CasoDivisao& c : kCasosDivisao) {
        SCOPED_TRACE(c.franquia);
        FranquiaNota f = ordem_servico::divide_franquia(c.produtos, c.servicos, c.franquia);
        EXPECT_DOUBLE_EQ(f.percentual_produto, c.percentual_produto);
        EXPECT_DOUBLE_EQ(f.percentual_servico, c.percentual_servico);
        // Both sides are rounded to cents first, so that the binary remainder of a sum such as
        // 3.33 + 6.67 does not decide the comparison.
        EXPECT_DOUBLE_EQ(
            ordem_servico::centavos(f.valor_franquia_produto + f.valor_franquia_servico),
            ordem_servico::centavos(c.franquia));
        // With both kinds present the split decides no invoice; the flags stay off until the
        // dialog is confirmed.
        EXPECT_FALSE(f.gera_nota_franquia_produto || f.gera_nota_franquia_servico);
        auto j = abre(f);
        Driver d(j.get());
        // Option 3 chosen on show, both shares in their fields.
        EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rgopcao_2"))->isChecked());
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor_franquia_produto")),
                  QString::fromLatin1(c.campo_produto));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor_franquia_servico")),
                  QString::fromLatin1(c.campo_servico));
        // Where one share is 0.00, the option for two invoices is refused once with the dialog
        // still open, and the case goes on with the option for the kind that has the money.
        if (c.opcao != 3) {
            seleciona(d);
            // Taking the size also empties the messages, so the empty list expected at the end of
            // the case speaks of the accepted selection alone.
            EXPECT_EQ(mensagens().size(), 1);
            EXPECT_TRUE(j->isVisible());
            opcao(d, c.opcao);
        }
        seleciona(d);
        EXPECT_FALSE(j->isVisible());
        EXPECT_TRUE(confirmado);
        // Option 1 is products alone, 2 services alone and 3 both: the product flag is off for 2
        // only, the service flag for 1 only.
        EXPECT_EQ(f.gera_nota_franquia_produto, c.opcao != 2);
        EXPECT_EQ(f.gera_nota_franquia_servico, c.opcao != 1);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// When the order has no amount of one kind, there is nothing to choose: divide_franquia gives the
// other kind the full 100 and sets its flag itself.
TEST_F(FranquiaDialogoTest, OneKindAloneTakesTheWholeFranchiseWithoutTheDialog) {
    const FranquiaNota p = ordem_servico::divide_franquia(300, 0, 100);
    EXPECT_DOUBLE_EQ(p.valor_franquia_produto, 100);
    EXPECT_DOUBLE_EQ(p.valor_franquia_servico, 0);
    EXPECT_TRUE(p.gera_nota_franquia_produto);
    EXPECT_FALSE(p.gera_nota_franquia_servico);
    const FranquiaNota s = ordem_servico::divide_franquia(0, 700, 100);
    EXPECT_DOUBLE_EQ(s.valor_franquia_servico, 100);
    EXPECT_TRUE(s.gera_nota_franquia_servico);
    EXPECT_FALSE(s.gera_nota_franquia_produto);
}

// An option for one kind hides the field of the other and shows the full 100,00 in its own; the
// option for both goes back to 30,00 and 70,00.
TEST_F(FranquiaDialogoTest, EachOptionShowsItsFieldsAndTheWholeFranchiseWhenAlone) {
    FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
    auto j = abre(f);
    Driver d(j.get());
    // The text of a hidden field is listed for completeness but not compared.
    struct Caso {
        int opcao;
        bool produto_visivel, servico_visivel;
        const char* produto;
        const char* servico;
    };
    // Option 3 comes last on purpose of the check: both fields have shown 100,00 by then, so the
    // shares of 30,00 and 70,00 must have been put back.
    for (const Caso& c :
         {Caso{1, true, false, "100,00", "70,00"}, Caso{2, false, true, "30,00", "100,00"},
          Caso{3, true, true, "30,00", "70,00"}}) {
        SCOPED_TRACE(c.opcao);
        opcao(d, c.opcao);
        EXPECT_EQ(d.visivel(QStringLiteral("edtvalor_franquia_produto")), c.produto_visivel);
        EXPECT_EQ(d.visivel(QStringLiteral("lblvalor_franquia_produto")), c.produto_visivel);
        EXPECT_EQ(d.visivel(QStringLiteral("edtvalor_franquia_servico")), c.servico_visivel);
        EXPECT_EQ(d.visivel(QStringLiteral("lblvalor_franquia_servico")), c.servico_visivel);
        if (c.produto_visivel) {
            EXPECT_EQ(d.texto(QStringLiteral("edtvalor_franquia_produto")),
                      QString::fromLatin1(c.produto));
        }
        if (c.servico_visivel) {
            EXPECT_EQ(d.texto(QStringLiteral("edtvalor_franquia_servico")),
                      QString::fromLatin1(c.servico));
        }
    }
    // Confirmed right after the switching, which shows that the amounts put back still add up to
    // the franchise.
    seleciona(d);
    EXPECT_FALSE(j->isVisible());
}

// One entry is an option, what is typed in the two fields, and the refusal it must bring. A null
// text leaves the field alone, while an empty one clears it.
struct CasoRecusa {
    const char* nome;
    int opcao;
    const char* produto;  // nullptr: left as shown
    const char* servico;
    const char* mensagem;
    const char* foco;
};

// Against a franchise of 100,00: nothing, a negative or zero is an invalid value, and any other
// sum is reported with its difference, as in 90 - 100 = -10,00 or 110 - 100 = 10,00. With both
// kinds it is the sum that is compared, 40 + 50 = 90, and the focus goes to the product field.
const CasoRecusa kRecusas[] = {
    {"produto vazio", 1, "", nullptr,
     "Atenção: Valor da Franquia do Produto não Informado ou Inválido. Verifique...",
     "edtvalor_franquia_produto"},
    {"produto negativo", 1, "-5", nullptr,
     "Atenção: Valor da Franquia do Produto não Informado ou Inválido. Verifique...",
     "edtvalor_franquia_produto"},
    {"produto a menos", 1, "90,00", nullptr,
     "Atenção: O Valor da Franquia do Produto Informado não Confere com o Valor da Franquia na "
     "Ordem de Serviço\r\r"
     "Valor da Franquia do Produto Informado ==>  90,00\rValor da Franquia na Ordem de Serviço  "
     "==>  100,00\r"
     "Diferença ==>  -10,00",
     "edtvalor_franquia_produto"},
    {"serviço zero", 2, nullptr, "0,00",
     "Atenção: Valor da Franquia do Serviço não Informado ou Inválido. Verifique...",
     "edtvalor_franquia_servico"},
    {"serviço a mais", 2, nullptr, "110",
     "Atenção: O Valor da Franquia do Serviço Informado não Confere com o Valor da Franquia na "
     "Ordem de Serviço\r\r"
     "Valor da Franquia do Serviço Informado ==>  110,00\rValor da Franquia na Ordem de Serviço  "
     "==>  100,00\r"
     "Diferença ==>  10,00",
     "edtvalor_franquia_servico"},
    {"soma a menos", 3, "40,00", "50,00",
     "Atenção: O Valor da Franquia Informado não Confere com o Valor da Franquia na Ordem de "
     "Serviço\r\r"
     "Valor da Franquia Informado ==>  90,00\rValor da Franquia na Ordem de Serviço  ==>  100,00\r"
     "Diferença ==>  -10,00",
     "edtvalor_franquia_produto"},
    {"serviço vazio na terceira", 3, "40,00", "",
     "Atenção: Valor da Franquia do Serviço não Informado ou Inválido. Verifique...",
     "edtvalor_franquia_servico"},
};

TEST_F(FranquiaDialogoTest, EachRefusalNamesItsValueFocusesItsFieldAndKeepsTheDialogOpen) {
    for (const CasoRecusa& c : kRecusas) {
        SCOPED_TRACE(c.nome);
        // A fresh split for each case, because the dialog writes into it and the previous case
        // ended with an accepted selection.
        FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
        auto j = abre(f);
        Driver d(j.get());
        // The option is chosen before typing, since choosing it fills the fields with its own
        // amounts and would overwrite the text.
        opcao(d, c.opcao);
        for (const auto& [campo, texto] : {std::pair{"edtvalor_franquia_produto", c.produto},
                                           std::pair{"edtvalor_franquia_servico", c.servico}}) {
            if (texto) {
                d.digita(QString::fromLatin1(campo), QString::fromUtf8(texto));
                // An empty text types no key at all, so the old amount would stay in the field
                // without the Delete.
                if (!*texto) {
                    d.tecla(Qt::Key_Delete);  // the selected text goes
                }
            }
        }
        seleciona(d);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(j->isVisible());
        // From the second case on, this global was left true by the accepted selection of the case
        // before, so false here also shows that it is set anew.
        EXPECT_FALSE(confirmado);
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // A refused selection must leave no invoice marked, or the caller would find a choice the
        // user did not make.
        EXPECT_FALSE(f.gera_nota_franquia_produto || f.gera_nota_franquia_servico);
        // The shares shown again, it is accepted.
        opcao(d, 1);
        // Passing through option 1 makes this a change of option also in the cases that were
        // already on 3.
        opcao(d, 3);
        seleciona(d);
        EXPECT_FALSE(j->isVisible());
    }
}

// The split is a proposal: 45,50 and 54,50 are far from the 30/70 shares but add up to 100,00, and
// that sum is what the dialog holds the user to.
TEST_F(FranquiaDialogoTest, TheSharesMayBeMovedBetweenProductsAndServices) {
    FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
    auto j = abre(f);
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor_franquia_produto"), QStringLiteral("45,50"));
    d.digita(QStringLiteral("edtvalor_franquia_servico"), QStringLiteral("54,50"));
    seleciona(d);
    EXPECT_FALSE(j->isVisible());
    EXPECT_DOUBLE_EQ(f.valor_franquia_produto, 45.5);
    EXPECT_DOUBLE_EQ(f.valor_franquia_servico, 54.5);
}

// Three routes out lead to the same refusal. Since reading the messages empties them, each
// comparison proves one new message for its own attempt.
TEST_F(FranquiaDialogoTest, LeavingBeforeSelectingIsRefusedByButtonEscAndCloseBox) {
    FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
    auto j = abre(f);
    Driver d(j.get());
    d.clica(QStringLiteral("btnsair"));
    EXPECT_EQ(mensagens(), QStringList{kNaoConfirmados});
    EXPECT_TRUE(j->isVisible());
    // The focus is moved off the button so that Esc is tried from inside an edit field.
    d.foca(QStringLiteral("edtvalor_franquia_servico"));
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{kNaoConfirmados});
    EXPECT_TRUE(j->isVisible());
    // close() stands for the close box of the window; the dialog has to stop this route too, as it
    // does not pass through the button.
    j->close();
    EXPECT_EQ(mensagens(), QStringList{kNaoConfirmados});
    EXPECT_TRUE(j->isVisible());
    // After a valid selection the dialog goes away without the refusal.
    seleciona(d);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
}

// Return and Enter are two keys in Qt, the main one and the keypad one, and both have to move the
// focus forward like the down arrow.
TEST_F(FranquiaDialogoTest, EnterAndTheArrowsMoveBetweenTheControls) {
    FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
    auto j = abre(f);
    Driver d(j.get());
    // The walk starts on the checked option, which is also where the dialog puts the focus on
    // show.
    EXPECT_EQ(d.focado(), QStringLiteral("rgopcao_2"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_franquia_produto"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_franquia_servico"));
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_franquia_produto"));
    d.tecla(Qt::Key_Enter);
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_franquia_servico"));
    // Enter never confirms by itself.
    EXPECT_TRUE(j->isVisible());
    seleciona(d);
    EXPECT_FALSE(j->isVisible());
}

// ---- "Nota" through the workshop closing window ------------------------------------------------

const QString kTelaBaixaNota = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
// Asked before the invoice is made. Where a test finds this as the first message, no earlier check
// or question stopped "Nota".
const QString kPerguntaNota = QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?");

// A line for ordem(), which gives it quantity 1, so valor is both its price and its total. The
// defaults let a plain part be written as {false, 100}.
struct ItemNota {
    bool servico = false;
    double valor = 0;
    bool cancelado = false;
};

// What a test wants of an order. The defaults describe a closed, normal order of the SP customer
// without amounts, insurer or coupon, so that a test names just what matters to it.
struct OrdemNota {
    QString tipo = QStringLiteral("Normal");
    QString status = QStringLiteral("Fechada");
    std::vector<ItemNota> itens;
    // Written to the order's header as they are; ordem() works out the order's total from them and
    // the lines.
    double frete = 0, despesa = 0, desconto = 0, franquia = 0;
    // When false, the insurer is stored as NULL, which is how the refusal for a blank insurer is
    // reached.
    bool seguradora = false;
    int numero_ecf = 0;
    bool cliente_rj = false;
};

// One invoice as the invoice window stored it.
struct NotaGravada {
    // For an NF-e company the text begins with the kind of the document, "NFE " or "NFSE ", and
    // the split test tells the two invoices apart by it.
    QString modelo_status;  // STATUS
    int serie = 0;
    int cliente = 0;
    QString natureza;
    double frete = 0, despesa = 0, desconto = 0, total = 0;
    // Summed from the item tables and not read from the header, so that confereTotais has
    // something independent to set against the stored total.
    double produtos = 0, servicos = 0;  // sums of the item rows
    int linhas_produto = 0, linhas_servico = 0;
    QString observacao;
};

// Drives the closing window and the sales invoice window together: ordem() stores an order, abre()
// shows it, nota() presses the button with one script per window, and notas() reads back what was
// stored. The scripts grava() and sai() decide whether an invoice is kept.
class NotaOrdemServicoTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // The base SetUp returning early does not stop this one, so the outcome has to be asked
        // for before touching the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Both kinds of window are opened by name, the closing one by the test and the invoice one
        // by "Nota", so both are registered here.
        registra_telas_ordem_servico();
        registra_tela_nota_fiscal_venda();
        registra_regras_nfe();
        direitos(ordem_servico::kTelaOrdemServico, true, true, true);
        direitos(QStringLiteral("frmmov_nota_fiscal_venda"), true, true, true);
        direitos(QStringLiteral("frmmov_nota_fiscal_servico"), true, true, true);
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (9101, 'SAO PAULO', "
            "'SP', 1058)");
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (9102, 'RIO DE JANEIRO', "
            "'RJ', 1058)");
        // The natures the tests may reach: 5933 and its coupon counterpart 5929, and the same two
        // with a 6 for a party of another state.
        for (const char* cfop : {"5933", "6933", "5929", "6929"}) {
            executa(std::string("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                "DESCRICAO_NOTA_FISCAL, "
                                "USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
                                "GERA_CREDITO_DEBITO_COFINS, "
                                "MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, "
                                "INCIDE_SUBST_TRIBUTARIA, "
                                "GERA_PARTILHA_ICMS) VALUES (1, '") +
                    cfop + "', 'SERVICO " + cfop +
                    "', 'PRESTACAO', '1', '1', '1', '2', '000', '2', '1', '1', '1')");
        }
        // Rows for the codes that the company settings below point to: instruction 3, cost centre
        // 5, account 3.1.01 and freight mode 9. They are matched on their key, so a row the
        // template already has is updated instead of duplicated.
        for (const char* sql : {"UPDATE OR INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, "
                                "DESCRICAO) VALUES (1, 3, 'CARTEIRA') "
                                "MATCHING (EMPRESA, CADASTRO)",
                                "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, "
                                "DESCRICAO) VALUES (1, 5, 'OFICINA') "
                                "MATCHING (EMPRESA, CADASTRO)",
                                "UPDATE OR INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, "
                                "DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                                "VALUES (1, '3.1.01', 'SERVICOS', 'Analítico', 'Receita') MATCHING "
                                "(EMPRESA, CADASTRO)",
                                "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, "
                                "INDICADOR_TIPO_FRETE) "
                                "VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)"}) {
            executa(sql);
        }
        // The company is in SP and the insurer in RJ, so an insurer's invoice takes a nature with
        // 6 while that of the usual customer takes 5.
        cliente_sp_ = pessoaEm(QStringLiteral("CLIENTE PAULISTA"), 9101, "SP");
        cliente_rj_ = pessoaEm(QStringLiteral("CLIENTE CARIOCA"), 9102, "RJ");
        seguradora_ = pessoaEm(QStringLiteral("SEGURADORA CARIOCA"), 9102, "RJ");
        peca_ = criaProduto(QStringLiteral("PASTILHA DE FREIO"));
        mao_obra_ =
            criaProduto(QStringLiteral("MAO DE OBRA"), QStringLiteral("Prestação de Serviço"));
        // Stands for the franchise on the customer's invoices. Its code goes into the company
        // settings below, so it has to exist before them.
        franquia_ = criaProduto(QStringLiteral("FRANQUIA DO SEGURO"));
        // Reaches the products through the company alone, so it has to follow the last
        // criaProduto.
        executa(
            "UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = '000', ALIQUOTA_ICMS = 18, PIS_COFINS = '1' "
            "WHERE EMPRESA = 1");
        // NF-e is off here and the item limit is not used; the tests that need them switch them on
        // before opening the window. The franchise product's code is appended to the end of the
        // text, so that setting has to stay the last one.
        empresa(
            QStringLiteral(
                "USA_NF_ORDEM_SERVICO = '2', UTILIZA_NFE = '1', ESTADO = 'SP', "
                "SERIE_NOTA_FISCAL_VENDA = '1', SERIE_NOTA_FISCAL_SERVICO = '2', "
                "CFOP_FATURAMENTO_ORDEM_SERVICO = '5933', CFOP_FAT_ORDEM_SERVICO_SERV = '5933', "
                "CFOP_ECF_ORDEM_SERVICO = '5929', INSTRUCAO_COBRANCA_OS = 3, "
                "CENTRO_CUSTO_ORDEM_SERVICO = 5, PLANO_CONTAS_ORDEM_SERVICO = '3.1.01', "
                "USA_LIMITE_ITENS_NOTA_VENDA = '1', MODALIDADE_FRETE_NFE = 9, FORMA_PAGAMENTO_NFE "
                "= 0, "
                "PRODUTO_FRANQUIA_ORDEM_SERVICO = ") +
            QString::number(franquia_));
        // The order number is a global shared between tests and windows; it starts at 0 and abre()
        // sets it.
        numero_documento = 0;
        mensagens();
    }

    // The closing windows are locals of the tests and are gone by now, so the globals can be
    // emptied before the base fixture is taken down.
    void TearDown() override {
        numero_documento = 0;
        texto_retorno.clear();
        modelo_documento_fiscal.clear();
        OrdemServicoTest::TearDown();
    }

    // Creates the person and then completes the address and document, returning the code. The
    // state is given apart from the city and has to agree with it, since the nature is chosen by
    // the party's state.
    int pessoaEm(const QString& nome, int cidade, const char* estado) {
        const int c = criaCliente(nome);
        executa(("UPDATE CAD_PESSOA SET CIDADE = " + QString::number(cidade) + ", ESTADO = '" +
                 estado +
                 "', CNPJ_CPF = '529.982.247-25', NUMERO_ENDERECO = '10', PAIS = 1058 WHERE "
                 "CADASTRO = " +
                 QString::number(c))
                    .toStdString());
        return c;
    }

    // Stores the order in two steps: criaOrdem writes the order and its lines, then one update
    // fills in the header amounts. Returns the order's number.
    int ordem(const OrdemNota& o) {
        OrdemTeste t;
        t.status = o.status;
        t.cliente = o.cliente_rj ? cliente_rj_ : cliente_sp_;
        for (const ItemNota& i : o.itens) {
            t.itens.push_back({i.servico ? mao_obra_ : peca_, 1, i.valor, i.cancelado});
        }
        const int n = criaOrdem(t);
        double produtos = 0, servicos = 0;
        // A cancelled line adds nothing to the totals though it stays in the order: parts of 60
        // and 40 with a cancelled 30 give 100.
        for (const ItemNota& i : o.itens) {
            (i.servico ? servicos : produtos) += i.cancelado ? 0 : i.valor;
        }
        const QString numero = QString::number(n);
        // The arguments fill the markers from the lowest number up, so the chain of arg() calls
        // has to keep the order %1 to %11. The total is lines plus freight and expenses less
        // discount: 100 + 50 + 10 + 5 - 15 = 150.
        executa(
            QStringLiteral(
                "UPDATE MOV_ORDEM_SERVICO SET TIPO_ORDEM_SERVICO_MECANICA = '%1', TOTAL_PRODUTO = "
                "%2, "
                "TOTAL_SERVICO = %3, VALOR_FRETE = %4, VALOR_DESPESA = %5, VALOR_DESCONTO = %6, "
                "VALOR_FRANQUIA = %7, SEGURADORA = %8, NUMERO_ECF = %9, TOTAL_ORDEM_SERVICO = %10 "
                "WHERE EMPRESA = 1 AND NUMERO = %11")
                .arg(o.tipo)
                .arg(produtos)
                .arg(servicos)
                .arg(o.frete)
                .arg(o.despesa)
                .arg(o.desconto)
                .arg(o.franquia)
                .arg(o.seguradora ? QString::number(seguradora_) : QStringLiteral("NULL"))
                .arg(o.numero_ecf)
                .arg(produtos + servicos + o.frete + o.despesa - o.desconto)
                .arg(numero)
                .toStdString());
        return n;
    }

    // The order number is set before the window is created, because the window reads it from the
    // global. The caller gets the ownership.
    std::unique_ptr<QDialog> abre(int numero) {
        numero_documento = numero;
        auto j = criaTela(kTelaBaixaNota);
        // An ASSERT cannot be used in a function that returns a value, so a missing window is
        // reported here and the caller stops on the null pointer.
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QApplication::setActiveWindow(j.get());
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // The invoice window as it shows filled: its fill runs as the window's first event.
    static void aguardaPreenchimento() {
        // A fixed number of rounds, so that the wait ends also for an invoice that gets no rows.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // The invoice window saves with F10 and is then left (a refused save undone, so that the
    // test goes on to tell what is missing).
    static std::function<void(Driver&)> grava() {
        // Returns the script for one invoice window. The answer is set after F10, so it is there
        // for the undo question, and the list is emptied at the end so that an answer nobody used
        // does not reach a later question.
        return [](Driver& d) {
            aguardaPreenchimento();
            d.tecla(Qt::Key_F10);
            messages().answers = {true};
            d.tecla(Qt::Key_Escape);
            messages().answers.clear();
        };
    }
    // Left without saving (the question to undo the new invoice answered "Sim").
    static std::function<void(Driver&)> sai() {
        // Like grava() without the F10: the invoice window is filled and then abandoned, so no row
        // should reach the invoice tables.
        return [](Driver& d) {
            aguardaPreenchimento();
            messages().answers = {true};
            d.tecla(Qt::Key_Escape);
            messages().answers.clear();
        };
    }

    // "Nota" pressed with the given question answers and one script per window it opens.
    QStringList nota(QDialog& janela, std::deque<bool> respostas,
                     std::vector<std::function<void(Driver&)>> roteiros) {
        // The answers replace whatever was left from an earlier step. The result is the names of
        // the windows that opened, in order; an empty list says that "Nota" stopped before any of
        // them.
        messages().answers = std::move(respostas);
        Driver d(&janela);
        return comJanelas([&] { d.clica(QStringLiteral("btnnota_fiscal")); }, std::move(roteiros));
    }

    // Reads back all the invoices in the tables, ordered by series and then number. The tests
    // index the result by that order, so products on series 1 come before services on series 2,
    // and a test that loops has to clear the tables first.
    std::vector<NotaGravada> notas() {
        std::vector<NotaGravada> r;
        // The sums and counts are separate subqueries because joining both item tables would
        // multiply their rows: 2 parts and 3 services would count as 6. COALESCE turns the sum of
        // no rows into 0.
        for (
            const QString& l : linhas(QStringLiteral(
                "SELECT N.STATUS, N.SERIE, N.CLIENTE, N.NATUREZA_OPERACAO_01, N.VALOR_FRETE, "
                "N.VALOR_DESPESA, "
                "N.VALOR_DESCONTO, N.TOTAL_NOTA, "
                "(SELECT COALESCE(SUM(P.TOTAL), 0) FROM MOV_IT_NOTA_VENDA_PRODUTO P WHERE "
                "P.EMPRESA = N.EMPRESA AND "
                "P.SERIE = N.SERIE AND P.NUMERO = N.NUMERO), "
                "(SELECT COALESCE(SUM(S.TOTAL), 0) FROM MOV_IT_NOTA_VENDA_SERVICO S WHERE "
                "S.EMPRESA = N.EMPRESA AND "
                "S.SERIE = N.SERIE AND S.NUMERO = N.NUMERO), "
                "(SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO P WHERE P.EMPRESA = N.EMPRESA AND "
                "P.SERIE = N.SERIE AND P.NUMERO = N.NUMERO), "
                "(SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_SERVICO S WHERE S.EMPRESA = N.EMPRESA AND "
                "S.SERIE = N.SERIE AND S.NUMERO = N.NUMERO), N.OBSERVACAO_EXTRA "
                "FROM MOV_NOTA_FISCAL_VENDA N ORDER BY N.SERIE, N.NUMERO"))) {
            // Columns come joined by a bar, in the order of the SELECT. The observation is last,
            // as the one free text among them, and value() gives an empty text for a column that
            // is not there.
            const QStringList c = l.split(QLatin1Char('|'));
            NotaGravada n;
            n.modelo_status = c.value(0);
            n.serie = c.value(1).toInt();
            n.cliente = c.value(2).toInt();
            n.natureza = c.value(3);
            n.frete = c.value(4).toDouble();
            n.despesa = c.value(5).toDouble();
            n.desconto = c.value(6).toDouble();
            n.total = c.value(7).toDouble();
            n.produtos = c.value(8).toDouble();
            n.servicos = c.value(9).toDouble();
            n.linhas_produto = c.value(10).toInt();
            n.linhas_servico = c.value(11).toInt();
            n.observacao = c.value(12);
            r.push_back(n);
        }
        return r;
    }
    // Each invoice's total is its rows plus freight and expenses less its discount.
    static void confereTotais(const std::vector<NotaGravada>& ns) {
        for (const NotaGravada& n : ns) {
            // The tolerance is half a cent, which lets binary remainders through but not a
            // difference of one cent. An insurer's invoice of 300 and 700 with a discount of 150
            // must say 850.
            EXPECT_NEAR(n.total, n.produtos + n.servicos + n.frete + n.despesa - n.desconto, 0.005)
                << n.serie << " " << n.natureza.toStdString();
        }
    }
    // An order that does not exist gives an empty text, which fails the comparison instead of
    // reading past the list.
    QString status(int numero) {
        return linhas(QStringLiteral(
                          "SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = ") +
                      QString::number(numero))
            .value(0);
    }

    // Codes filled in by SetUp; the tests compare them with what the invoices hold.
    int cliente_sp_ = 0, cliente_rj_ = 0, seguradora_ = 0;
    int peca_ = 0, mao_obra_ = 0, franquia_ = 0;
};

// "Aberta" and "Cancelada" stop before the question, on the financial page at the freight.
TEST_F(NotaOrdemServicoTest, OpenAndCancelledOrdersAreRefusedOnTheFinancialPage) {
    struct Caso {
        const char* status;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"Aberta",
                               "Atenção: A Ordem de Serviço do Cliente se encontra Aberta\rFeche a "
                               "Ordem de Serviço para "
                               "Emitir uma Nota Fiscal"},
                          Caso{"Cancelada",
                               "Atenção: A Ordem de Serviço do Cliente se encontra "
                               "Cancelada\rImpossível Emitir uma Nota "
                               "Fiscal"}}) {
        SCOPED_TRACE(c.status);
        OrdemNota o;
        o.status = QString::fromUtf8(c.status);
        o.itens = {{false, 100}};
        const int n = ordem(o);
        auto j = abre(n);
        ASSERT_TRUE(j);
        // Drops what opening the window may have said, so that the messages read below come from
        // "Nota".
        mensagens();
        // The answer is "Sim", so nothing but the order's status can be what keeps the invoice
        // window from opening.
        EXPECT_EQ(nota(*j, {true}, {}), QStringList());
        const QStringList m = mensagens();
        // Fatal because back() on an empty list is undefined.
        ASSERT_FALSE(m.isEmpty());
        EXPECT_EQ(m.back(), QString::fromUtf8(c.mensagem));
        auto* abas = j->findChild<QTabWidget*>();
        ASSERT_NE(abas, nullptr);
        // The blanks around the name are part of the tab's text.
        EXPECT_EQ(abas->tabText(abas->currentIndex()), QStringLiteral(" Financeiro "));
        EXPECT_EQ(Driver(j.get()).focado(), QStringLiteral("edtvalor_frete"));
        EXPECT_TRUE(notas().empty());
        EXPECT_EQ(status(n), o.status);
        // An answer is ready in case leaving the window asks something; the messages are then
        // dropped so that the next status starts clean.
        messages().answers = {true};
        j->reject();
        mensagens();
    }
}

// A closed order with no line is told so on "Nota" -> "Sim" instead of nothing happening.
TEST_F(NotaOrdemServicoTest, AClosedOrderWithoutLinesIsToldItBillsNothing) {
    // The default order has no lines and is "Fechada", so it gets past the status check and fails
    // for its emptiness alone.
    OrdemNota o;
    const int n = ordem(o);
    auto j = abre(n);
    ASSERT_TRUE(j);
    mensagens();
    // The question is answered "Sim" and still no window opens; the refusal comes after it, as the
    // exact list of messages shows.
    EXPECT_EQ(nota(*j, {true}, {}), QStringList());
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?"),
                                        QStringLiteral("Atenção: A Ordem de Serviço não possui Produtos ou Serviços "
                                                       "Lançados. Impossível Emitir uma Nota Fiscal.")}));
    EXPECT_TRUE(notas().empty());
    EXPECT_EQ(status(n), QStringLiteral("Fechada"));
    messages().answers = {true};
    j->reject();
    mensagens();
}

// The attendant sells the invoice; one who sells for another company is said, not dropped in
// silence.
TEST_F(NotaOrdemServicoTest, AnAttendantWhoIsNoSellerIsToldOnTheInvoice) {
    // The person belongs to company 2, and no default seller is set in this test, so the seller
    // field has to stay blank.
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, VEN_EMPRESA) VALUES (7771, 'ATENDENTE DE OUTRA EMPRESA', 2)");
    OrdemNota o;
    o.itens = {{false, 100}};
    const int n = ordem(o);
    // Set before the closing window is opened, so that the window loads the order with its
    // attendant.
    executa(("UPDATE MOV_ORDEM_SERVICO SET ATENDENTE = 7771 WHERE EMPRESA = 1 AND NUMERO = " + QString::number(n))
                .toStdString());
    auto j = abre(n);
    ASSERT_TRUE(j);
    mensagens();
    QString vendedor;
    // The seller is read from the field while the invoice window is open. The script then hands
    // over to sai(), which leaves it; inside the lambda, n is the driver of that window and hides
    // the order's number.
    nota(*j, {true}, {[&](Driver& n) {
             aguardaPreenchimento();
             vendedor = n.texto(QStringLiteral("edtvendedor"));
             sai()(n);
         }});
    const QStringList vistas = mensagens();
    EXPECT_EQ(vendedor.trimmed(), QString());
    EXPECT_TRUE(vistas.contains(
        QStringLiteral("Atenção: O Atendente 7771 da Ordem de Serviço não está cadastrado como Vendedor da Empresa e "
                       "não foi levado à Nota Fiscal. Informe o Vendedor da Nota ou cadastre o Atendente como "
                       "Vendedor. Verifique...")))
        << vistas.join(u'\n').toStdString();
    messages().answers = {true};
    j->reject();
    mensagens();
}

// An attendant the registration does not hold as the company's seller (one of another company,
// a person who sells nothing) is said, and the invoice keeps the company's default seller.
TEST_F(NotaOrdemServicoTest, AnAttendantWhoSellsNothingIsToldAndTheDefaultSellerStays) {
    // The company's own seller, who must stay on the invoice when the attendant is refused.
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) VALUES (7772, 'VENDEDOR "
            "PADRAO', '2', 1)");
    // Marked as a seller like 7772, but of company 2: the company is what rules this one out.
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) VALUES (7771, 'ATENDENTE DE "
            "OUTRA EMPRESA', '2', 2)");
    // An employee whose seller mark differs from that of the other two and who has no seller
    // company: a second reason for the same refusal.
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, TIPO_FUNCIONARIO) VALUES (7773, "
            "'ATENDENTE QUE NAO VENDE', '1', '2')");
    executa("UPDATE CAD_EMPRESA SET VENDEDOR_PADRAO_NFE = 7772 WHERE CADASTRO = 1");
    // The setting was written straight to the table; the company query is already open and would
    // go on showing the old row.
    dm->qryempresa.refresh();
    for (const int atendente : {7771, 7773}) {
        SCOPED_TRACE(atendente);
        OrdemNota o;
        o.itens = {{false, 100}};
        const int n = ordem(o);
        // The attendant is stored after the order is created, and before the window that reads it.
        executa(QStringLiteral("UPDATE MOV_ORDEM_SERVICO SET ATENDENTE = %1 WHERE EMPRESA = 1 AND NUMERO = %2")
                    .arg(atendente)
                    .arg(n)
                    .toStdString());
        auto j = abre(n);
        ASSERT_TRUE(j);
        mensagens();
        QString vendedor;
        nota(*j, {true}, {[&](Driver& d) {
                 aguardaPreenchimento();
                 vendedor = d.texto(QStringLiteral("edtvendedor"));
                 sai()(d);
             }});
        const QStringList vistas = mensagens();
        EXPECT_EQ(vendedor.trimmed(), QStringLiteral("7772"));
        // Counted rather than looked for, so that a warning given twice also fails.
        EXPECT_EQ(vistas.count(QStringLiteral("Atenção: O Atendente %1 da Ordem de Serviço não está cadastrado como "
                                              "Vendedor da Empresa e não foi levado à Nota Fiscal. Informe o Vendedor "
                                              "da Nota ou cadastre o Atendente como Vendedor. Verifique...")
                                  .arg(atendente)),
                  1)
            << vistas.join(u'\n').toStdString();
        messages().answers = {true};
        j->reject();
        mensagens();
    }
}

// Without NF-e, a warranty order is one invoice of its products with the order's amounts; the
// order becomes "Faturada" once that invoice holds its items.
TEST_F(NotaOrdemServicoTest, AWarrantyOrderWithoutNfeGivesOneInvoiceOfItsProducts) {
    // The fiscal classification is stored before the product that names it.
    executa(
        "UPDATE OR INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
        "VALUES ('87083090', 'FREIOS', '1') MATCHING (CADASTRO)");
    // Both codes are set on the product before the invoice is made, since the item rows are
    // expected to carry them.
    executa(("UPDATE CAD_PRODUTO SET CLASSIFICACAO_FISCAL = '87083090', CODIGO_ANP = '320101001' "
             "WHERE EMPRESA = 1 AND CADASTRO = " +
             QString::number(peca_))
                .toStdString());
    OrdemNota o;
    o.tipo = QStringLiteral("Garantia");
    // Two live parts, a service and a cancelled part: the warranty invoice must have 2 product
    // rows worth 100 and no service row, although the order has four lines.
    o.itens = {{false, 60}, {false, 40}, {true, 50}, {false, 30, true}};
    o.frete = 10;
    o.despesa = 5;
    o.desconto = 15;
    const int n = ordem(o);
    auto j = abre(n);
    ASSERT_TRUE(j);
    EXPECT_EQ(nota(*j, {true}, {grava()}), QStringList{QStringLiteral("frmmov_nota_fiscal_venda")});
    // With freight 10, expenses 5 and discount 15, the invoice's total comes to 100 + 10 + 5 - 15
    // = 100, which confereTotais sets against the stored one.
    const auto ns = notas();
    ASSERT_EQ(ns.size(), 1u);
    EXPECT_EQ(ns[0].serie, 1);
    EXPECT_EQ(ns[0].cliente, cliente_sp_);
    EXPECT_EQ(ns[0].natureza, QStringLiteral("5933"));
    EXPECT_EQ(ns[0].linhas_produto, 2);
    EXPECT_EQ(ns[0].linhas_servico, 0);
    EXPECT_DOUBLE_EQ(ns[0].produtos, 100);
    EXPECT_DOUBLE_EQ(ns[0].frete, 10);
    EXPECT_DOUBLE_EQ(ns[0].despesa, 5);
    EXPECT_DOUBLE_EQ(ns[0].desconto, 15);
    // The beginning is enough: the order number followed by the first vehicle line, which tells
    // this long observation from the short one.
    EXPECT_TRUE(ns[0].observacao.startsWith(QStringLiteral("ORDEM SERVICO N.: ") +
                                            QString::number(n) +
                                            QStringLiteral("\r\nMODELO VEICULO..: ")));
    confereTotais(ns);
    // Each row keeps its order item, the product's NCM and fuel code.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO_ORDEM_SERVICO_IMPORTADO, SEQ_ORDEM_SERVICO_IMPORTADO, "
                  "CLASSIFICACAO_FISCAL, CODIGO_ANP FROM MOV_IT_NOTA_VENDA_PRODUTO ORDER BY SEQ")),
              (QStringList{QStringLiteral("%1|1|87083090|320101001").arg(n),
                           QStringLiteral("%1|2|87083090|320101001").arg(n)}));
    // The service of 50 was left off the invoice and the order is still "Faturada": in a warranty
    // order it does not hold the status back.
    EXPECT_EQ(status(n), QStringLiteral("Faturada"));
}

// An NF-e company invoices products and services apart; the services invoice carries no amounts
// of the order when the products invoice took them.
TEST_F(NotaOrdemServicoTest, AnNfeCompanySplitsProductsAndServices) {
    // Overrides what SetUp stored and has to come before the closing window is opened.
    empresa(QStringLiteral("UTILIZA_NFE = '2'"));
    OrdemNota o;
    o.itens = {{false, 60}, {false, 40}, {true, 50}};
    o.frete = 10;
    o.despesa = 5;
    o.desconto = 15;
    const int n = ordem(o);
    auto j = abre(n);
    ASSERT_TRUE(j);
    // Two scripts that save, one for each of the two windows expected.
    EXPECT_EQ(nota(*j, {true}, {grava(), grava()}),
              (QStringList{QStringLiteral("frmmov_nota_fiscal_venda"),
                           QStringLiteral("frmmov_nota_fiscal_venda")}));
    const auto ns = notas();
    // Fatal since both entries are indexed below; the messages are printed because a refused save
    // would explain a missing invoice.
    ASSERT_EQ(ns.size(), 2u) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ns[0].serie, 1);
    // The blank after the letters is part of the prefix.
    EXPECT_TRUE(ns[0].modelo_status.startsWith(QStringLiteral("NFE ")));
    EXPECT_EQ(ns[0].linhas_produto, 2);
    EXPECT_EQ(ns[0].linhas_servico, 0);
    EXPECT_DOUBLE_EQ(ns[0].frete, 10);
    EXPECT_DOUBLE_EQ(ns[0].despesa, 5);
    EXPECT_DOUBLE_EQ(ns[0].desconto, 15);
    EXPECT_EQ(ns[1].serie, 2);
    EXPECT_TRUE(ns[1].modelo_status.startsWith(QStringLiteral("NFSE ")));
    EXPECT_EQ(ns[1].linhas_produto, 0);
    EXPECT_EQ(ns[1].linhas_servico, 1);
    EXPECT_DOUBLE_EQ(ns[1].servicos, 50);
    // The three amounts are expected at zero and checked in one sum. The products invoice already
    // holds the 10, 5 and 15, and repeating them would bill the freight and expenses twice.
    EXPECT_DOUBLE_EQ(ns[1].frete + ns[1].despesa + ns[1].desconto, 0);
    confereTotais(ns);
    EXPECT_EQ(status(n), QStringLiteral("Faturada"));
}

// The insurer's blank fields stop "Nota" after its question, on their own field.
TEST_F(NotaOrdemServicoTest, AnInsuranceOrderNeedsItsInsurerAndItsFranchise) {
    // One blank field per case: the first type is stopped by its missing insurer, the second has
    // an insurer and is stopped by a franchise of 0.
    struct Caso {
        const char* tipo;
        bool seguradora;
        double franquia;
        const char* mensagem;
        const char* foco;
    };
    for (const Caso& c :
         {Caso{"Seguradora Total", false, 0,
               "Atenção Exclusão: Seguradora não informado. Preencha o campo para poder salvar o "
               "registro...",
               "edtseguradora"},
          Caso{"Seguradora Franquia", true, 0,
               "Atenção Exclusão: Valor da Franquia não informado. Preencha o campo para poder "
               "salvar o registro...",
               "edtvalor_franquia"}}) {
        SCOPED_TRACE(c.tipo);
        OrdemNota o;
        o.tipo = QString::fromUtf8(c.tipo);
        o.seguradora = c.seguradora;
        o.franquia = c.franquia;
        o.itens = {{false, 300}, {true, 700}};
        const int n = ordem(o);
        auto j = abre(n);
        ASSERT_TRUE(j);
        mensagens();
        EXPECT_EQ(nota(*j, {true}, {}), QStringList());
        // The whole list is compared: the question first, then a single refusal. The focus is
        // checked next, as the user has to land on the field to fill in.
        EXPECT_EQ(mensagens(), (QStringList{kPerguntaNota, QString::fromUtf8(c.mensagem)}));
        EXPECT_EQ(Driver(j.get()).focado(), QString::fromLatin1(c.foco));
        EXPECT_TRUE(notas().empty());
        messages().answers = {true};
        j->reject();
        mensagens();
    }
}

// The item limit counts the rows copied to the single invoice, never the cancelled ones.
TEST_F(NotaOrdemServicoTest, TheProductLimitRefusesElevenAndLetsTenWithCancelledOnesPass) {
    // The limit is 10 products. The services limit of 1 is set as well, and the orders below have
    // two services, so a check that wrongly applied it would refuse both cases.
    empresa(
        QStringLiteral("USA_LIMITE_ITENS_NOTA_VENDA = '2', QUANTIDADE_ITENS_NOTA_PRODUTO = 10, "
                       "USA_SERVICO_NOTA_FISCAL_VENDA = '1', QUANTIDADE_ITENS_NOTA_SERVICO = 1"));
    struct Caso {
        int ativos, cancelados;
        bool abre;
    };
    // Eleven live parts are one too many. Ten live and three cancelled make thirteen lines, which
    // would be refused if the cancelled ones counted.
    for (const Caso& c : {Caso{11, 0, false}, Caso{10, 3, true}}) {
        SCOPED_TRACE(c.ativos);
        OrdemNota o;
        // The first rows are live and the rest cancelled: with 10 and 3, the indexes 10 to 12 are
        // the cancelled ones.
        for (int i = 0; i < c.ativos + c.cancelados; ++i) {
            o.itens.push_back({false, 10, i >= c.ativos});
        }
        o.itens.push_back({true, 5});  // services are not limited unless the invoice takes them
        o.itens.push_back({true, 5});
        const int n = ordem(o);
        auto j = abre(n);
        ASSERT_TRUE(j);
        mensagens();
        // The script is passed in both cases, and is left unused when the limit stops "Nota"
        // before the invoice window.
        const QStringList abertas = nota(*j, {true}, {sai()});
        const QStringList m = mensagens();
        if (c.abre) {
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_nota_fiscal_venda")});
        } else {
            EXPECT_EQ(abertas, QStringList());
            EXPECT_EQ(m, (QStringList{
                             kPerguntaNota,
                             QStringLiteral("Atenção: Somente é permitido lançar no máximo 10 "
                                            "Itens na Nota Fiscal com Produtos. Verifique...")}));
            // The refusal leaves nothing behind in the global text.
            EXPECT_EQ(texto_retorno, QString());
        }
        // Holds for both cases, since the invoice that does open is left without saving.
        EXPECT_TRUE(notas().empty());
        EXPECT_EQ(status(n), QStringLiteral("Fechada"));
        messages().answers = {true};
        j->reject();
        mensagens();
    }
}

// The party's state and the order's coupon number are the two inputs of the nature; 0 is an order
// without a coupon.
struct CasoNatureza {
    bool cliente_rj;
    int numero_ecf;
    const char* natureza;
};

// "6" for a party of another state; the coupon's base once the order has a coupon.
const CasoNatureza kCasosNatureza[] = {
    {true, 0, "6933"},
    {false, 0, "5933"},
    {true, 12, "6929"},
    {false, 12, "5929"},
};

// The settings give 5933 as the base and 5929 with a coupon. For the RJ customer of this SP
// company the first digit becomes 6, which gives 6933 and 6929.
TEST_F(NotaOrdemServicoTest, TheNatureFollowsThePartysStateAndTheOrdersCoupon) {
    for (const CasoNatureza& c : kCasosNatureza) {
        SCOPED_TRACE(c.natureza);
        OrdemNota o;
        o.cliente_rj = c.cliente_rj;
        o.numero_ecf = c.numero_ecf;
        o.itens = {{false, 80}};
        const int n = ordem(o);
        auto j = abre(n);
        ASSERT_TRUE(j);
        // The invoice of the previous case is removed so that one row is expected again; the item
        // rows go before the header they belong to.
        executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        nota(*j, {true}, {grava()});
        const auto ns = notas();
        ASSERT_EQ(ns.size(), 1u) << mensagens().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ns[0].natureza, QString::fromLatin1(c.natureza));
        EXPECT_EQ(ns[0].cliente, c.cliente_rj ? cliente_rj_ : cliente_sp_);
        // The window is destroyed directly instead of being left through reject(), so no answer
        // has to be prepared for it.
        j.reset();
        mensagens();
    }
}

// Left without saving, the order keeps "Fechada"; saved, a second "Nota" names the invoice and
// makes none on "Não".
TEST_F(NotaOrdemServicoTest, ASecondNotaAsksFirstWhileTheInvoiceLives) {
    // One window goes through the life of an invoice: abandoned, saved, asked about again and
    // cancelled. The messages are dropped between the steps so that each list belongs to its own
    // press of "Nota".
    OrdemNota o;
    o.itens = {{false, 80}};
    const int n = ordem(o);
    auto j = abre(n);
    ASSERT_TRUE(j);
    EXPECT_EQ(nota(*j, {true}, {sai()}), QStringList{QStringLiteral("frmmov_nota_fiscal_venda")});
    EXPECT_TRUE(notas().empty());
    EXPECT_EQ(status(n), QStringLiteral("Fechada"));
    mensagens();

    nota(*j, {true}, {grava()});
    ASSERT_EQ(notas().size(), 1u);
    EXPECT_EQ(status(n), QStringLiteral("Faturada"));
    mensagens();

    // The number is given when the invoice is stored, so the expected question has to take it from
    // the table.
    const QString numero =
        linhas(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA")).value(0);
    EXPECT_EQ(nota(*j, {false}, {}), QStringList());
    // The question opens on "Não": Enter at once makes no second invoice.
    ASSERT_FALSE(test::messages().shown.empty());
    // Looked at before mensagens() is called, because that call empties the list and returns the
    // texts without this detail.
    EXPECT_TRUE(test::messages().shown.front().defaultNo);
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: A Ordem de Serviço já possui a Nota Fiscal 1/") +
                    numero + QStringLiteral(". Desejas Emitir outra Nota Fiscal ?")});
    EXPECT_EQ(notas().size(), 1u);
    EXPECT_EQ(status(n), QStringLiteral("Faturada"));

    // Cancelled on paper, the invoice no longer holds the order's items: no question about it.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'Cancelada'");
    // The plain question is back, and "Não" ends it there: the check is which question is asked,
    // not another invoice.
    EXPECT_EQ(nota(*j, {false}, {}), QStringList());
    EXPECT_EQ(mensagens(), QStringList{kPerguntaNota});
}

// Another station writing the part's stock when the order's status is stored (the status
// releases the committed stock) leaves the order "Fechada" with its invoice saved; "Nota" pressed
// again, with no second invoice asked for, stores the status the invoice gives it instead of
// leaving the order unbillable.
TEST_F(NotaOrdemServicoTest, AStatusRefusedAfterTheInvoiceIsStoredOnTheNextNotaWithoutAnotherInvoice) {
    // With this setting and a part under stock control, storing the order's status also writes the
    // part's row, and that is the row the other connection will hold.
    empresa(QStringLiteral("EMPENHAR_ORDEM_SERVICO = '2'"));
    executa(("UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '2', ESTOQUE = 10, ESTOQUE_EMPENHADO = 0 WHERE EMPRESA = 1 AND "
             "CADASTRO = " + QString::number(peca_))
                .toStdString());
    OrdemNota o;
    o.itens = {{false, 80}};
    const int n = ordem(o);
    auto j = abre(n);
    ASSERT_TRUE(j);
    // A second connection to the same database plays the other station. The transaction is
    // declared after it and so is destroyed before it.
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction t(outra);
    // The invoice is saved and left first, and the part's row is taken afterwards: the save itself
    // must succeed and the status update that follows must meet the row held. The change is not
    // committed, so it holds the row until the rollback.
    auto grava_e_altera = [&](Driver& d) {
        grava()(d);
        t.start();
        outra.executeImmediate("UPDATE CAD_PRODUTO SET ESTOQUE = ESTOQUE - 1 WHERE EMPRESA = 1 AND CADASTRO = " +
                                   std::to_string(peca_),
                               &t);
    };
    EXPECT_EQ(nota(*j, {true}, {grava_e_altera}), QStringList{QStringLiteral("frmmov_nota_fiscal_venda")});
    // Gives the row back and undoes the change in stock, so the next "Nota" finds nothing in its
    // way.
    t.rollback();
    ASSERT_EQ(notas().size(), 1u);
    EXPECT_EQ(status(n), QStringLiteral("Fechada")) << "held elsewhere at the status update";
    EXPECT_FALSE(mensagens().isEmpty()) << "the refusal is told";

    // "Não" refuses another invoice, yet this press has work to do: it finds the invoice already
    // stored and brings the order's status up to date.
    EXPECT_EQ(nota(*j, {false}, {}), QStringList());
    EXPECT_EQ(mensagens().size(), 1) << "the question about another invoice only";
    EXPECT_EQ(notas().size(), 1u);
    EXPECT_EQ(status(n), QStringLiteral("Faturada"));
    // The cast fixes the text at three decimals, so the comparison does not depend on how the
    // column is declared.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(ESTOQUE_EMPENHADO AS NUMERIC(15,3)) FROM CAD_PRODUTO WHERE "
                                    "CADASTRO = %1")
                         .arg(peca_)),
              QStringList{QStringLiteral("0.000")})
        << "the part's committed stock released once";
}

// An order settled by a coupon alone is invoiced without the question about another invoice.
TEST_F(NotaOrdemServicoTest, AnOrderSettledByACouponAloneGetsItsInvoiceWithoutTheQuestion) {
    // Status "Faturada" with a coupon number and no invoice in the tables. The status alone must
    // not bring up the question that belongs to an order already invoiced.
    OrdemNota o;
    o.status = QStringLiteral("Faturada");
    o.numero_ecf = 12;
    o.itens = {{false, 80}};
    const int n = ordem(o);
    auto j = abre(n);
    ASSERT_TRUE(j);
    mensagens();
    EXPECT_EQ(nota(*j, {true}, {grava()}), QStringList{QStringLiteral("frmmov_nota_fiscal_venda")});
    const QStringList m = mensagens();
    // Fatal because front() needs at least one message; later ones are allowed, as the invoice
    // window may add its own.
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.front(), kPerguntaNota);
    const auto ns = notas();
    ASSERT_EQ(ns.size(), 1u);
    // The coupon selects 5929, and the customer is in the company's state, so the first digit
    // stays 5.
    EXPECT_EQ(ns[0].natureza, QStringLiteral("5929"));
    EXPECT_EQ(status(n), QStringLiteral("Faturada"));
}

// One expected invoice. The party is given as a flag because the codes of customer and insurer
// exist only once SetUp has run, after the table of cases is built.
struct NotaEsperada {
    int serie;
    bool seguradora;
    int linhas_produto, linhas_servico;
    double produtos, servicos, desconto;
};

// The invoices are listed as notas() returns them, by series and then number, and not in the order
// the windows open.
struct CasoFranquia {
    const char* nome;
    bool nfe;
    int opcao;  // 0: the dialog's own choice kept
    // The insurer's discount is its part of the order's discount plus its part of the franchise.
    // At 30/70 that is 15 + 30 = 45 on the products and 35 + 70 = 105 on the services, or 50 + 100
    // = 150 on a single invoice. The split stays at 45 and 105 when the customer's franchise goes
    // on the products invoice alone.
    std::vector<NotaEsperada> notas;
};

// Products 300.00, services 700.00, discount 50.00, franchise 100.00.
const CasoFranquia kCasosFranquia[] = {
    {"NF-e, produto e serviço",
     true,
     0,
     {{1, true, 1, 0, 300, 0, 45},
      {1, false, 1, 0, 30, 0, 0},
      {2, true, 0, 1, 0, 700, 105},
      {2, false, 0, 1, 0, 70, 0}}},
    {"NF-e, somente produto",
     true,
     1,
     {{1, true, 1, 0, 300, 0, 45}, {1, false, 1, 0, 100, 0, 0}, {2, true, 0, 1, 0, 700, 105}}},
    {"sem NF-e", false, 0, {{1, true, 1, 1, 300, 700, 150}, {1, false, 1, 1, 30, 70, 0}}},
};

// The insurer is billed for the repair less the franchise and the customer for the franchise. With
// NF-e, 300 - 45 and 700 - 105 make 850 for the insurer, and 30 + 70 make 100 for the customer:
// together the 1000 of the order less its discount of 50.
TEST_F(NotaOrdemServicoTest, TheFranchiseGoesToTheCustomerAndOffTheInsurersInvoices) {
    for (const CasoFranquia& c : kCasosFranquia) {
        SCOPED_TRACE(c.nome);
        // The expected list is compared with the whole table, so the invoices of the previous case
        // have to go, the item rows before their headers.
        executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        executa("DELETE FROM MOV_IT_NOTA_VENDA_SERVICO");
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        // Set in both directions, because the setting of the previous case would otherwise stay in
        // force.
        empresa(c.nfe ? QStringLiteral("UTILIZA_NFE = '2'") : QStringLiteral("UTILIZA_NFE = '1'"));
        OrdemNota o;
        o.tipo = QStringLiteral("Seguradora Franquia");
        o.seguradora = true;
        o.franquia = 100;
        o.desconto = 50;
        o.itens = {{false, 300}, {true, 700}};
        const int n = ordem(o);
        auto j = abre(n);
        ASSERT_TRUE(j);
        // The first window that opens is the franchise dialog, so the first script answers that
        // one. Option 0 goes straight to the button and takes the choice the dialog opened with.
        std::vector<std::function<void(Driver&)>> roteiros{[&c](Driver& d) {
            if (c.opcao > 0) {
                d.controle<QRadioButton>(QStringLiteral("rgopcao_%1").arg(c.opcao - 1))->click();
            }
            d.foca(QStringLiteral("btnselecionar"));
            d.tecla(Qt::Key_Space);
        }};
        // Insurer and customer times products and services make 4 invoices; the franchise on the
        // products alone leaves out the customer's services invoice, and without NF-e there is one
        // invoice per party.
        const std::size_t janelas = c.nfe ? (c.opcao == 1 ? 3 : 4) : 2;
        for (std::size_t i = 0; i < janelas; ++i) {
            roteiros.push_back(grava());
        }
        const QStringList abertas = nota(*j, {true}, roteiros);
        // The extra window is the franchise dialog.
        ASSERT_EQ(abertas.size(), janelas + 1) << abertas.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(abertas.front(),
                  QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia"));
        const auto ns = notas();
        // Fatal because the loop indexes both lists side by side. A count that falls short points
        // to a refused save, and the messages tell which.
        ASSERT_EQ(ns.size(), c.notas.size()) << mensagens().join(QLatin1Char('\n')).toStdString();
        for (std::size_t i = 0; i < ns.size(); ++i) {
            SCOPED_TRACE(i);
            const NotaEsperada& e = c.notas[i];
            EXPECT_EQ(ns[i].serie, e.serie);
            // The party decides the nature as well: the insurer in RJ gets 6933 and the customer
            // in SP gets 5933.
            EXPECT_EQ(ns[i].cliente, e.seguradora ? seguradora_ : cliente_sp_);
            EXPECT_EQ(ns[i].natureza,
                      e.seguradora ? QStringLiteral("6933") : QStringLiteral("5933"));
            EXPECT_EQ(ns[i].linhas_produto, e.linhas_produto);
            EXPECT_EQ(ns[i].linhas_servico, e.linhas_servico);
            EXPECT_DOUBLE_EQ(ns[i].produtos, e.produtos);
            EXPECT_DOUBLE_EQ(ns[i].servicos, e.servicos);
            EXPECT_DOUBLE_EQ(ns[i].desconto, e.desconto);
            // The insurer's observation names the full franchise of 100,00, also on an invoice
            // whose own discount holds just a part of it. The wording depends on whether products
            // and services are invoiced apart.
            if (e.seguradora) {
                EXPECT_TRUE(ns[i].observacao.contains(
                    c.nfe ? QStringLiteral("DESCONTO PRODUTO FRANQUIA.: 100,00")
                          : QStringLiteral("DESCONTO FRANQUIA.: 100,00")));
            }
        }
        confereTotais(ns);
        // The customer's invoices hold the company's franchise product alone.
        EXPECT_EQ(
            linhas(
                QStringLiteral(
                    "SELECT DISTINCT I.PRODUTO FROM MOV_IT_NOTA_VENDA_PRODUTO I JOIN "
                    "MOV_NOTA_FISCAL_VENDA N USING (EMPRESA, SERIE, NUMERO) WHERE N.CLIENTE = ") +
                QString::number(cliente_sp_)),
            QStringList{QString::number(franquia_)});
        // The order is billed once the invoices of both parties are stored.
        EXPECT_EQ(status(n), QStringLiteral("Faturada"));
        // Destroys the window before the next case changes the company settings and clears the
        // invoices.
        j.reset();
        mensagens();
    }
}

}  // namespace nota_ordem_servico
}  // namespace zx::test
