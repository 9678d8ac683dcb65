// "Nota" of a service order: the franchise split and its option dialog worked through the
// dialog's controls, and the invoices the closing window's "Nota" makes through the sales
// invoice window, read back from the invoice tables.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"
#include "service_orders/faturamento_ordem_servico.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_nf_franquia.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {
namespace nota_ordem_servico {

using ordem_servico::FranquiaNota;
using ordem_servico::Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia;

const QString kNaoConfirmados = QStringLiteral(
    "Atenção: Os Dados da Franquia da Nota Fiscal não foram Confirmados. Verifique...");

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

class FranquiaDialogoTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        mensagens();
    }

    std::unique_ptr<Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia> abre(
        FranquiaNota& f) {
        auto j = std::make_unique<Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia>(f);
        j->show();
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
        d.controle<QRadioButton>(QStringLiteral("rgopcao_%1").arg(n - 1))->click();
    }
};

TEST_F(FranquiaDialogoTest, TheSplitFollowsTheShareOfProductsAndServicesInCents) {
    for (const CasoDivisao& c : kCasosDivisao) {
        SCOPED_TRACE(c.franquia);
        FranquiaNota f = ordem_servico::divide_franquia(c.produtos, c.servicos, c.franquia);
        EXPECT_DOUBLE_EQ(f.percentual_produto, c.percentual_produto);
        EXPECT_DOUBLE_EQ(f.percentual_servico, c.percentual_servico);
        EXPECT_DOUBLE_EQ(
            ordem_servico::centavos(f.valor_franquia_produto + f.valor_franquia_servico),
            ordem_servico::centavos(c.franquia));
        EXPECT_FALSE(f.gera_nota_franquia_produto || f.gera_nota_franquia_servico);
        auto j = abre(f);
        Driver d(j.get());
        // Option 3 chosen on show, both shares in their fields.
        EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rgopcao_2"))->isChecked());
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor_franquia_produto")),
                  QString::fromLatin1(c.campo_produto));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor_franquia_servico")),
                  QString::fromLatin1(c.campo_servico));
        if (c.opcao != 3) {
            seleciona(d);
            EXPECT_EQ(mensagens().size(), 1);
            EXPECT_TRUE(j->isVisible());
            opcao(d, c.opcao);
        }
        seleciona(d);
        EXPECT_FALSE(j->isVisible());
        EXPECT_TRUE(confirmado);
        EXPECT_EQ(f.gera_nota_franquia_produto, c.opcao != 2);
        EXPECT_EQ(f.gera_nota_franquia_servico, c.opcao != 1);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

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

TEST_F(FranquiaDialogoTest, EachOptionShowsItsFieldsAndTheWholeFranchiseWhenAlone) {
    FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
    auto j = abre(f);
    Driver d(j.get());
    struct Caso {
        int opcao;
        bool produto_visivel, servico_visivel;
        const char* produto;
        const char* servico;
    };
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
    seleciona(d);
    EXPECT_FALSE(j->isVisible());
}

struct CasoRecusa {
    const char* nome;
    int opcao;
    const char* produto;  // nullptr: left as shown
    const char* servico;
    const char* mensagem;
    const char* foco;
};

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
        FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
        auto j = abre(f);
        Driver d(j.get());
        opcao(d, c.opcao);
        for (const auto& [campo, texto] : {std::pair{"edtvalor_franquia_produto", c.produto},
                                           std::pair{"edtvalor_franquia_servico", c.servico}}) {
            if (texto) {
                d.digita(QString::fromLatin1(campo), QString::fromUtf8(texto));
                if (!*texto) {
                    d.tecla(Qt::Key_Delete);  // the selected text goes
                }
            }
        }
        seleciona(d);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(j->isVisible());
        EXPECT_FALSE(confirmado);
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_FALSE(f.gera_nota_franquia_produto || f.gera_nota_franquia_servico);
        // The shares shown again, it is accepted.
        opcao(d, 1);
        opcao(d, 3);
        seleciona(d);
        EXPECT_FALSE(j->isVisible());
    }
}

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

TEST_F(FranquiaDialogoTest, LeavingBeforeSelectingIsRefusedByButtonEscAndCloseBox) {
    FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
    auto j = abre(f);
    Driver d(j.get());
    d.clica(QStringLiteral("btnsair"));
    EXPECT_EQ(mensagens(), QStringList{kNaoConfirmados});
    EXPECT_TRUE(j->isVisible());
    d.foca(QStringLiteral("edtvalor_franquia_servico"));
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{kNaoConfirmados});
    EXPECT_TRUE(j->isVisible());
    j->close();
    EXPECT_EQ(mensagens(), QStringList{kNaoConfirmados});
    EXPECT_TRUE(j->isVisible());
    seleciona(d);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(FranquiaDialogoTest, EnterAndTheArrowsMoveBetweenTheControls) {
    FranquiaNota f = ordem_servico::divide_franquia(300, 700, 100);
    auto j = abre(f);
    Driver d(j.get());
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

}  // namespace nota_ordem_servico
}  // namespace zx::test
