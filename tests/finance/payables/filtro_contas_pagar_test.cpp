// The payables filters: the option filter's expression built from parsed values, the supplier
// check, and the period filter of a supplier's payables applied to a real title list.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zx::test {
namespace filtro_pagar {

// Works the two payables filter dialogs by keyboard and mouse and checks the expression they leave
// in the global filtro_relatorio. filtra sets that global to a marker, drains old messages, opens
// the dialog and hands its driver to the test's script; opcao does the same for the option dialog.
// The result is judged after the dialog has gone, either as text or, for the period filter, by
// applying it to a data set over real titles. Because filtra returns the messages and empties the
// list, a later call to mensagens finds nothing.
class FiltroContasPagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // asked for here before more is written to a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Person 15 is a supplier and not a customer, '2' standing for yes and '1' for no. The
        // tests set this person against 12, a customer who is no supplier.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_CLIENTE) "
                "VALUES (15, 'FORNECEDOR QUINZE', '2', '1')");
    }
    // Opens `tela`, lets `roteiro` work it; the messages shown and whether it was still open.
    QStringList filtra(const QString& tela, const std::function<void(Driver&)>& roteiro, bool* aberta = nullptr) {
        // The marker separates a dialog that set an empty filter from one that never touched the
        // global: the first leaves "", the second would leave "ANTES".
        filtro_relatorio = QStringLiteral("ANTES");
        mensagens();
        // The script runs while abreTela is still inside the dialog, so what it captures by
        // reference must outlive this call.
        comJanelas([&] { abreTela(tela, nullptr); }, {[&](Driver& d) {
                       roteiro(d);
                       // Asked as the script's last step, while the dialog object still exists. A
                       // refused F12 leaves it visible and an accepted one does not. Callers that
                       // don't care pass no pointer.
                       if (aberta) {
                           *aberta = d.janela()->isVisible();
                       }
                   }});
        return mensagens();
    }
    QStringList opcao(const std::function<void(Driver&)>& roteiro, bool* aberta = nullptr) {
        return filtra(QStringLiteral("frmmov_contas_pagar_opcao_filtro"), roteiro, aberta);
    }
};

// With `mensagem` set, `filtro` is not looked at: the global is expected empty and the dialog
// open. Without it, the dialog must close and leave exactly `filtro`, spaces included.
struct CasoOpcao {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> campos;  // control, text typed
    bool provisao;
    const char* filtro;
    const char* mensagem;  // shown instead, the dialog left open
};

TEST_F(FiltroContasPagarTest, TheOptionFilterBuildsItsExpressionFromWhatWasTyped) {
    // Conditions are joined with " AND ", and the provision carries a space at either end, hence
    // the two spaces before PROVISAO in the combined case. The value 1.234,50 turns into 1234.50.
    // Periods hang on the initial date: alone it means that one day, and when it is missing or
    // impossible the final date is ignored as well. "12 OR 1=1" is refused whole, not reduced to
    // its digits.
    const CasoOpcao casos[] = {
        {"nothing", {}, false, "", nullptr},
        {"only the provision", {}, true, " PROVISAO = '2' ", nullptr},
        {"supplier and issue period",
         {{"edtfornecedor", "15"}, {"edtdata_emissao_inicial", "01/03/2024"}, {"edtdata_emissao_final", "31/03/2024"}},
         false, "FORNECEDOR = 15 AND EMISSAO >= '01/03/2024' AND EMISSAO <= '31/03/2024'", nullptr},
        {"an initial due date alone is that day", {{"edtdata_vencimento_inicial", "10/04/2024"}}, false,
         "VENCIMENTO = '10/04/2024'", nullptr},
        {"a final due date alone is ignored", {{"edtdata_vencimento_final", "10/04/2024"}}, false, "", nullptr},
        {"an impossible initial date adds nothing",
         {{"edtdata_emissao_inicial", "31/02/2024"}, {"edtdata_emissao_final", "31/03/2024"}}, false, "", nullptr},
        {"number, value and provision",
         {{"edtnumero_documento", "123"}, {"edtvalor_parcela", "1.234,50"}}, true,
         "NUMERO = 123 AND VALOR = 1234.50 AND  PROVISAO = '2' ", nullptr},
        {"a value of 0 adds nothing", {{"edtvalor_parcela", "0,00"}}, false, "", nullptr},
        {"a letter in the number", {{"edtnumero_documento", "12 OR 1=1"}}, false, "",
         "Número Documento Inválido. Informe somente números. Verifique..."},
        {"a value that is no number", {{"edtvalor_parcela", "12,5'"}}, false, "",
         "Valor da Parcela Inválido. Verifique..."},
    };
    for (const CasoOpcao& c : casos) {
        SCOPED_TRACE(c.nome);
        bool aberta = false;
        const QStringList m = opcao(
            [&](Driver& d) {
                // Typed in table order, and F12 follows at once, so the last field is still being
                // edited when the filter is built.
                for (const auto& [campo, texto] : c.campos) {
                    d.digita(QString::fromLatin1(campo), QString::fromUtf8(texto));
                }
                if (c.provisao) {
                    d.clica(QStringLiteral("chkprovisao"));
                }
                d.tecla(Qt::Key_F12);
            },
            &aberta);
        if (c.mensagem) {
            EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            // The user must be able to correct the value, so a refusal keeps the dialog up. The
            // global must be empty and not "ANTES", so no earlier filter remains in force.
            EXPECT_TRUE(aberta);
            EXPECT_EQ(filtro_relatorio, QString());
        } else {
            EXPECT_EQ(m, QStringList());
            EXPECT_FALSE(aberta);
            EXPECT_EQ(filtro_relatorio, QString::fromUtf8(c.filtro));
        }
    }
}

TEST_F(FiltroContasPagarTest, OnlySuppliersAreTakenAndTheFixedBoxesStayChecked) {
    opcao([](Driver& d) {
        for (const char* caixa : {"chkfornecedor", "chkdata_emissao", "chkdata_vencimento", "chknumero_documento",
                                  "chkvalor_parcela"}) {
            // Checked and disabled together: these five show that their fields always take part,
            // and the user cannot switch them off.
            auto* c = d.controle<QCheckBox>(QString::fromLatin1(caixa));
            EXPECT_TRUE(c->isChecked() && !c->isEnabled()) << caixa;
        }
        EXPECT_EQ(d.focado(), QStringLiteral("edtfornecedor"));
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("1a5"));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("15")) << "letters are dropped";
        // Leaving the supplier field is what looks the code up, so each check of the name comes
        // after the focus has moved.
        d.foca(QStringLiteral("edtnumero_documento"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("FORNECEDOR QUINZE"));
        // Person 12 exists but is no supplier, so code and name are both emptied; the name of 15
        // from the step before must not remain beside an empty code.
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("12"));
        d.foca(QStringLiteral("edtnumero_documento"));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("999"));
        d.foca(QStringLiteral("edtnumero_documento"));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString()) << "no such person";
        // Each refused code was emptied, so F12 finds no supplier to filter by and the expression
        // comes out empty.
        d.tecla(Qt::Key_F12);
    });
    EXPECT_EQ(mensagens(), QStringList());  // read by filtra already
    EXPECT_EQ(filtro_relatorio, QString());
}

TEST_F(FiltroContasPagarTest, ACustomerIsRefusedAsSupplierWithItsName) {
    // The text is checked in full because it opens with the person's name: the code was found and
    // turned down for its type, unlike 999 above, which belongs to nobody.
    const QStringList m = opcao([](Driver& d) {
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("12"));
        d.foca(QStringLiteral("edtnumero_documento"));
        d.clica(QStringLiteral("btnsair"));
    });
    EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: MARIA DAS DORES não está configurado como Fornecedor. "
                                            "Verifique...")});
    EXPECT_EQ(filtro_relatorio, QString()) << "\"Sair\" hands back what \"Limpar\" left";
}

TEST_F(FiltroContasPagarTest, TheLookupAndLimparOfTheSupplierCode) {
    // Stays in place for the whole script and answers 15, as if that person had been picked in the
    // lookup.
    TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), 15);
    opcao([&](Driver& d) {
        d.foca(QStringLiteral("edtfornecedor"));
        d.tecla(Qt::Key_F4);
        // Read after the lookup has closed; the pair shows that it was asked for suppliers and not
        // for customers.
        EXPECT_TRUE(consulta_fornecedores && !consulta_clientes);
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("15"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("FORNECEDOR QUINZE"));
        // Ticked first so that "Limpar" has something to undo. F12 then confirms it in the result:
        // a box still ticked would leave the provision condition in the filter.
        d.clica(QStringLiteral("chkprovisao"));
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("chkprovisao"))->isChecked());
        d.tecla(Qt::Key_F12);
    });
    EXPECT_EQ(pessoa.aberturas, 1);
    EXPECT_EQ(filtro_relatorio, QString());
}

// The period filter of a supplier's payables over the company's real titles: overdue keeps what
// was due before today, to fall due keeps today's.
TEST_F(FiltroContasPagarTest, ThePeriodFilterSplitsOverdueFromFallingDueAtToday) {
    // One title on each side of the test's today, 20 June 2024, and one on the day itself, which
    // is the one that tells "before" from "up to".
    const std::pair<int, const char*> titulos[] = {{1, "2024-06-19"}, {2, "2024-06-20"}, {3, "2024-06-21"}};
    for (const auto& [numero, vencimento] : titulos) {
        TituloPagarTeste t;
        t.numero = numero;
        tituloPagar(t);
        executa("UPDATE MOV_CONTAS_PAGAR SET VENCIMENTO = DATE '" + std::string(vencimento) +
                "' WHERE NUMERO = " + std::to_string(numero));
    }
    // Lets the data set itself judge the expression, so a filter that looks right but cannot be
    // parsed there fails too. The provider is declared first because the data set is given its
    // address and must be gone before it.
    const auto aplica = [&](const QString& filtro) {
        db::Provider p(banco(), "MOV_CONTAS_PAGAR");
        p.setSql("SELECT * FROM PRO_MOV_CONTAS_PAGAR('Pendente Fornecedor', 1, NULL, 30, NULL, NULL, NULL)");
        db::ClientDataSet t;
        t.setProvider(&p);
        t.open();
        // Orders the rows by number, so the result can be compared as a list whatever order the
        // procedure returns.
        t.setIndexFieldNames("NUMERO");
        t.setFilter(filtro.toStdString());
        t.setFiltered(true);
        QStringList numeros;
        for (t.first(); !t.eof(); t.next()) {
            numeros << t.fieldByName("NUMERO").asString();
        }
        return numeros;
    };
    struct Caso {
        int tecla;
        QStringList ficam;
    };
    // F4 asks for the overdue and keeps just title 1, due on the 19th. F3 asks for those to fall
    // due and keeps 2 and 3, so the title due today counts as not yet overdue.
    const Caso casos[] = {{Qt::Key_F4, {QStringLiteral("1")}},
                          {Qt::Key_F3, {QStringLiteral("2"), QStringLiteral("3")}}};
    for (const Caso& c : casos) {
        QString titulo;
        filtra(QStringLiteral("frmmov_contas_pagar_filtro"), [&](Driver& d) {
            // Copied while the dialog is alive; it is checked only after filtra has returned.
            titulo = d.janela()->windowTitle();
            d.tecla(c.tecla);
            d.clica(QStringLiteral("btnfiltrar"));
        });
        EXPECT_EQ(titulo, QStringLiteral("Filtro das Contas a Pagar do Fornecedor"));
        EXPECT_EQ(aplica(filtro_relatorio), c.ficam) << filtro_relatorio.toStdString();
    }
}

}  // namespace filtro_pagar
}  // namespace zx::test
