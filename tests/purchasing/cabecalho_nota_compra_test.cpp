// The purchase invoice header worked through the window: each code field typed, looked up and
// registered, the document number and series with the entry already made, the model each kind
// allows, and the layout of each kind.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/ligacao_campo.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

namespace zx::test {
namespace cabecalho_compra_teste {

using Aba = Tfrmmov_nota_fiscal_compra::Aba;

// Heading that mensagens() puts before the text of a warning. Questions come under "Confirmação:
// ", errors under "Erro: " and file dialogs under "Arquivo: ".
const QString kAtencao = QStringLiteral("Atenção: ");

// Adds the catalogue rows the header fields look up to what NotaCompraTest prepares, and holds one
// window with the driver that works it. A test usually opens a new invoice with nova(), types with
// digita(), which hands back the messages this raised, and reads the resulting columns with
// campo(). mensagens() empties the list it returns, so an expectation covers just what happened
// since the previous call.
class CabecalhoNotaCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone, so this
        // one has to stop by itself before it uses a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The rows differ in the one property a test needs. Nature 1.949.01 has no IPI situation,
        // 1.556.01 is inactive, and 1.411.01 carries ICMS 060 and uses referenced invoices. The
        // accounts cross the levels "Sintético" and "Analítico" with the three entry types, and
        // cost centre 6 belongs to company 2. UPDATE OR INSERT lets a code that is already there
        // take the expected description. The last statement gives person 20 the city 10 inserted
        // before it.
        const char* sql[] = {
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, TRIBUTO_ICMS, TRIBUTO_PIS, "
            "TRIBUTO_COFINS, USA_NOTA_FISCAL_REFERENCIADA) VALUES (1, '1.949.01', 'OUTRA ENTRADA', 'Entrada', '1', '000', "
            "'50', '50', '1')",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, TRIBUTO_ICMS, TRIBUTO_IPI, "
            "TRIBUTO_PIS, TRIBUTO_COFINS) VALUES (1, '1.556.01', 'USO E CONSUMO', 'Entrada', '2', '000', '49', '50', '50')",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, TRIBUTO_ICMS, TRIBUTO_IPI, "
            "TRIBUTO_PIS, TRIBUTO_COFINS, USA_NOTA_FISCAL_REFERENCIADA) VALUES (1, '1.411.01', 'DEVOLUCAO ST', 'Entrada', "
            "'1', '060', '49', '50', '50', '2')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE') "
            "MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('060', 'COBRADO ANTERIORMENTE POR ST') "
            "MATCHING (CADASTRO)",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '03.00.00.00.000', 'RECEITAS', 'Sintético', 'Receita')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '03.01.01.01.001', 'VENDAS', 'Analítico', 'Receita')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '04.00.00.00.000', 'DESPESAS', 'Sintético', 'Despesa')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '04.01.01.01.001', 'COMPRAS', 'Analítico', 'Despesa')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '05.01.01.01.001', 'MAQUINAS', 'Analítico', 'Investimento')",
            "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'LOJA')",
            "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (2, 6, 'DE OUTRA EMPRESA')",
            "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, INDICADOR_TIPO_FRETE) "
            "VALUES (0, 'POR CONTA DO EMITENTE', 1) MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, INDICADOR_TIPO_FRETE) "
            "VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO, DESCRICAO, INDICADOR_TIPO_PAGAMENTO) "
            "VALUES (0, 'A VISTA', 0) MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_SITUACAO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO) VALUES (0, 'DOCUMENTO REGULAR') "
            "MATCHING (CADASTRO)",
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)",
            "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, ALIQUOTA_ICMS, CODIGO_ESTADO_IBGE) VALUES ('SP', 18, 35) "
            "MATCHING (ESTADO)",
            "UPDATE CAD_PESSOA SET CIDADE = 10, ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '15', BAIRRO = 'CENTRO', "
            "IE_RG = '123.456.789.110', FONE_01 = '(19) 3232-1010' WHERE CADASTRO = 20",
        };
        for (const char* s : sql) {
            executa(s);
        }
        // Drops whatever was said during the preparation, so that a test compares its own
        // messages.
        mensagens();
    }
    void TearDown() override {
        // The driver holds a plain pointer to the window, so it goes first; both go before the
        // base class takes down what they were built on.
        d.reset();
        j.reset();
        NotaCompraTest::TearDown();
    }
    // Opens a window on a new invoice in place of the current one and drops the messages of its
    // opening. A test that wants to check those messages has to call abre() itself. References
    // taken from the earlier window or driver are dead after this call.
    Driver& nova() {
        d.reset();
        j = abre();
        d = std::make_unique<Driver>(j.get());
        mensagens();
        return *d;
    }
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_compra; }
    // Reads the row being edited in the window's dataset, so a typed value shows here before
    // anything is saved.
    QString campo(const char* c) { return nota().fieldByName(c).asString(); }
    // A code typed into the edit and left for another field.
    QStringList digita(const char* edit, const QString& texto, const char* depois = "edtquantidade") {
        d->digita(QString::fromLatin1(edit), texto);
        // With an empty text a Backspace follows, so that the edit is emptied by a key as a user
        // would do it.
        if (texto.isEmpty()) {
            d->tecla(Qt::Key_Backspace);
        }
        // A code is checked when the focus leaves its edit, not while it is typed. The field named
        // in depois must therefore be able to take the focus on the tab and layout being shown.
        d->foca(QString::fromLatin1(depois));
        return mensagens();
    }
    // The kind set on the shown invoice as an import sets it.
    void tipo(const char* tipo) {
        nota().fieldByName("TIPO_NOTA_FISCAL").setAsString(QString::fromUtf8(tipo));
        // Writing the column raises no click, so the change handler that rearranges the window is
        // called by hand, after the column holds the new kind.
        rgtipo_nota_fiscalChange(*j);
    }
    // An edit without a label gives a fixed text that matches no expected caption, so the
    // comparison fails instead of following a null pointer.
    QString legenda(const char* edit) {
        QLabel* r = j->rotulo(QString::fromLatin1(edit));
        return r ? r->text() : QStringLiteral("(sem rótulo)");
    }
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false for
    // a control on a tab that is not selected, or in a window not yet shown.
    bool escondido(const char* nome) { return j->campo(QString::fromLatin1(nome))->isHidden(); }

    std::unique_ptr<Tfrmmov_nota_fiscal_compra> j;
    // Declared after the window because members are destroyed in reverse order: the driver goes
    // before the window it points to.
    std::unique_ptr<Driver> d;
};

// Starts with a blank because the person's name is put in front of it.
const QString kSemPapel = QStringLiteral(" não está configurado como \"Fornecedor\" ou \"Transportadora\". Verifique...");

TEST_F(CabecalhoNotaCompraTest, SenderTypedMustBeASupplierOrCarrier) {
    struct Caso {
        const char* codigo;
        const char* fornecedor;
        const char* nome;
        QStringList mensagens;
    };
    // Person 20 is a supplier, 21 a carrier, 22 neither of the two, and 999 is not registered. An
    // empty code clears the sender without a message, since leaving the field blank is no mistake.
    const Caso casos[] = {
        {"20", "20", "DISTRIBUIDORA NORTE", {}},
        {"21", "21", "TRANSPORTES RAPIDOS", {}},
        {"22", "", "", {kAtencao + QStringLiteral("CLIENTE APENAS") + kSemPapel}},
        {"999", "", "", {kAtencao + QStringLiteral("Remetente não Informado ou Inexistente. Verifique...")}},
        {"", "", "", {}},
    };
    nova();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Something to clear first.
        digita("edtfornecedor", QStringLiteral("20"));
        EXPECT_EQ(digita("edtfornecedor", QString::fromLatin1(c.codigo)), c.mensagens);
        EXPECT_EQ(campo("FORNECEDOR"), QString::fromLatin1(c.fornecedor));
        EXPECT_EQ(campo("NOME_FORNECEDOR"), QString::fromLatin1(c.nome));
        if (!*c.fornecedor) {
            // A refused or emptied code must also take along the columns copied from person 20
            // just before, or the invoice would keep the address of someone who is no longer its
            // sender.
            for (const char* f : {"CNPJ_CPF_FORNECEDOR", "IE_RG_FORNECEDOR", "FONE_01_FORNECEDOR", "ENDERECO_FORNECEDOR",
                                  "NUMERO_ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR", "ESTADO_FORNECEDOR",
                                  "CODIGO_ESTADO_FORNECEDOR"}) {
                EXPECT_EQ(campo(f), QString()) << f;
            }
        }
    }
    // The supplier's whole block, the city with its state.
    digita("edtfornecedor", QStringLiteral("20"));
    EXPECT_EQ(campo("CNPJ_CPF_FORNECEDOR"), QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(campo("IE_RG_FORNECEDOR"), QStringLiteral("123.456.789.110"));
    EXPECT_EQ(campo("FONE_01_FORNECEDOR"), QStringLiteral("(19) 3232-1010"));
    EXPECT_EQ(campo("ENDERECO_FORNECEDOR"), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(campo("NUMERO_ENDERECO_FORNECEDOR"), QStringLiteral("15"));
    EXPECT_EQ(campo("BAIRRO_FORNECEDOR"), QStringLiteral("CENTRO"));
    // City code 10 is written as its name and state. The state code 35 comes from the row of SP in
    // CAD_ALIQUOTA_ICMS_ESTADO, not from the city.
    EXPECT_EQ(campo("CIDADE_FORNECEDOR"), QStringLiteral("CAMPINAS - SP"));
    EXPECT_EQ(campo("ESTADO_FORNECEDOR"), QStringLiteral("SP"));
    EXPECT_EQ(campo("CODIGO_ESTADO_FORNECEDOR"), QStringLiteral("35"));
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
}

TEST_F(CabecalhoNotaCompraTest, SenderLookupListsSuppliersAndCarriersAndTakesTheChoice) {
    nova();
    digita("edtfornecedor", QStringLiteral("21"));
    {
        // The lookup lists both roles: whoever comes back is taken.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 22);
        d->foca(QStringLiteral("edtfornecedor"));
        d->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup opens on the name of the current sender, while the code handed over stays 0.
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("TRANSPORTES RAPIDOS"));
        EXPECT_EQ(consulta.codigo_recebido, 0);
        EXPECT_TRUE(consulta_fornecedores);
        EXPECT_TRUE(consulta_transportadoras);
        // The filters are global variables shared by the users of the person lookup, so the roles
        // not wanted must be switched off as well as the two wanted ones switched on.
        EXPECT_FALSE(consulta_clientes || consulta_vendedores || consulta_funcionarios || consulta_convenios);
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    }
    // Typing 22 is refused for lack of a role, but coming back from the lookup it is accepted
    // without a message.
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("22"));
    EXPECT_EQ(campo("NOME_FORNECEDOR"), QStringLiteral("CLIENTE APENAS"));
    EXPECT_EQ(mensagens(), QStringList());
    // Nothing chosen leaves the sender; a code gone from the registrations clears it.
    {
        // For persons a returned 0 means that nothing was chosen; the sender from the step before
        // has to survive it.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 0);
        d->clica(QStringLiteral("sbfornecedor"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("22"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 999);
        d->clica(QStringLiteral("sbfornecedor"));
    }
    EXPECT_EQ(campo("FORNECEDOR"), QString());
    EXPECT_EQ(campo("NOME_FORNECEDOR"), QString());
    // F3 opens the person registration on a new person, and the window's caption comes back.
    fornecedor_selecionado = 20;
    // Both globals are given leftover values first, so the checks below show that F3 resets them.
    // Otherwise the registration could open on person 20 instead of a new one.
    cadastra_fornecedor = true;
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d->foca(QStringLiteral("edtfornecedor"));
        d->tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_EQ(fornecedor_selecionado, 0);
    EXPECT_FALSE(cadastra_fornecedor);
    // An opened window puts its own caption and rights into globals, so both are checked again
    // once the registration has closed.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_TRUE(permite_gravar_tela);
}

// A stored invoice opens for viewing, and neither the button nor F4 may open the lookup until it
// is being changed.
TEST_F(CabecalhoNotaCompraTest, LookupsDoNothingOnAStoredInvoiceNotBeingChanged) {
    guardaNota(5, 123, "1");
    d.reset();
    j = abre(5);
    d = std::make_unique<Driver>(j.get());
    mensagens();
    // Stops here if the stored invoice was not loaded; on a new one the lookup would open and the
    // rest would prove nothing.
    ASSERT_EQ(campo("NUMERO"), QStringLiteral("5"));
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 21);
    d->clica(QStringLiteral("sbfornecedor"));
    d->foca(QStringLiteral("edtfornecedor"));
    d->tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 0);
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("20"));
}

TEST_F(CabecalhoNotaCompraTest, RecipientHasItsOwnCodeAndLookupWritingTheRecipientColumns) {
    nova();
    EXPECT_EQ(digita("edtdestinatario", QStringLiteral("20")), QStringList());
    EXPECT_EQ(campo("DESTINATARIO"), QStringLiteral("20"));
    EXPECT_EQ(campo("NOME_DESTINATARIO"), QStringLiteral("DISTRIBUIDORA NORTE"));
    // The recipient's city column keeps the code and the name has a column of its own, unlike the
    // sender, whose CIDADE_FORNECEDOR holds the text "CAMPINAS - SP".
    EXPECT_EQ(campo("CIDADE_DESTINATARIO"), QStringLiteral("10"));
    EXPECT_EQ(campo("NOME_CIDADE_DESTINATARIO"), QStringLiteral("CAMPINAS - SP"));
    EXPECT_EQ(campo("CODIGO_ESTADO_DESTINATARIO"), QStringLiteral("35"));
    // The sender is not touched.
    EXPECT_EQ(campo("FORNECEDOR"), QString());
    EXPECT_EQ(digita("edtdestinatario", QStringLiteral("22")),
              QStringList{kAtencao + QStringLiteral("CLIENTE APENAS") + kSemPapel});
    EXPECT_EQ(campo("DESTINATARIO"), QString());
    EXPECT_EQ(campo("NOME_DESTINATARIO"), QString());
    EXPECT_EQ(campo("CIDADE_DESTINATARIO"), QString());
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 21);
    d->clica(QStringLiteral("sbdestinatario"));
    EXPECT_EQ(consulta.aberturas, 1);
    // The recipient's lookup uses the same two roles as the sender's, and its choice must land in
    // the recipient's columns.
    EXPECT_TRUE(consulta_fornecedores && consulta_transportadoras);
    EXPECT_EQ(campo("DESTINATARIO"), QStringLiteral("21"));
    EXPECT_EQ(campo("NOME_DESTINATARIO"), QStringLiteral("TRANSPORTES RAPIDOS"));
}

// The typed digits take the mask of the code: "110201" becomes "1.102.01". A code is then judged
// by its direction, by being active and, with GERA_SPED_FISCAL at '2', by having its tax
// situations filled in.
TEST_F(CabecalhoNotaCompraTest, NatureTypedMustBeAnActiveEntryWithItsSituationsUnderSped) {
    struct Caso {
        const char* sped;
        const char* digitado;
        const char* natureza;
        const char* descricao;
        QStringList mensagens;
    };
    // Nature 1.949.01 appears twice because it has no IPI situation: it is accepted with the
    // setting at '1' and refused with it at '2'. Exit and inactive natures are cleared in silence,
    // while an unknown code is said.
    const Caso casos[] = {
        {"1", "110201", "1.102.01", "COMPRA PARA COMERCIALIZACAO", {}},
        {"1", "510201", "", "", {}},  // an exit nature
        {"1", "155601", "", "", {}},  // inactive
        {"1", "999901", "", "", {kAtencao + QStringLiteral("Natureza não Informado ou Inexistente. Verifique...")}},
        {"1", "194901", "1.949.01", "OUTRA ENTRADA", {}},
        {"2", "194901", "", "", {kAtencao + QStringLiteral("- Tributo do IPI Configurado na CFOP;\r\n")}},
        {"2", "110201", "1.102.01", "COMPRA PARA COMERCIALIZACAO", {}},
    };
    nova();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " SPED " + c.sped);
        // The setting changes while the same window stays open, so the next typed code must
        // already follow it.
        empresa(std::string("GERA_SPED_FISCAL = '") + c.sped + "'");
        // A valid nature goes in first; without it an empty column after a refusal could simply be
        // one that was never filled.
        digita("edtnatureza_operacao", QStringLiteral("110201"));
        EXPECT_EQ(digita("edtnatureza_operacao", QString::fromLatin1(c.digitado)), c.mensagens);
        EXPECT_EQ(campo("NATUREZA_OPERACAO"), QString::fromLatin1(c.natureza));
        EXPECT_EQ(campo("DESCRICAO_NATUREZA_OPERACAO"), QString::fromLatin1(c.descricao));
    }
    // A nature lacking three situations lists the three, in order.
    executa("UPDATE CAD_NATUREZA_OPERACAO SET TRIBUTO_ICMS = NULL, TRIBUTO_COFINS = '' WHERE CADASTRO = '1.949.01'");
    // The setting is still '2' from the last case. A null ICMS and an empty COFINS both count as
    // not filled in, IPI was never given, and PIS has '50', so three of the four are listed in one
    // message.
    EXPECT_EQ(digita("edtnatureza_operacao", QStringLiteral("194901")),
              QStringList{kAtencao + QStringLiteral("- Tributo do ICMS Configurado na CFOP;\r\n- Tributo do IPI Configurado "
                                                         "na CFOP;\r\n- Tributo do COFINS Configurado na CFOP;\r\n")});
    // The lookup does not ask for the situations, but still refuses exit and inactive natures.
    for (const auto& [volta, esperado] : {std::pair{"1.949.01", "1.949.01"}, std::pair{"5.102.01", ""}, std::pair{"1.556.01", ""}}) {
        // Nature 1.949.01 still lacks three situations and the setting is still '2', yet the
        // lookup takes it. The two refused natures clear the field without a message.
        SCOPED_TRACE(volta);
        digita("edtnatureza_operacao", QStringLiteral("110201"));
        TelaSubstituta consulta(QStringLiteral("frmcons_natureza_operacao"), 0, QString::fromLatin1(volta));
        d->clica(QStringLiteral("sbnatureza_operacao"));
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
        EXPECT_EQ(campo("NATUREZA_OPERACAO"), QString::fromLatin1(esperado));
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(CabecalhoNotaCompraTest, NatureDecidesTheReferencedTabAndGivesBillsItsIcmsSituation) {
    nova();
    // A new invoice already carries nature 1.102.01, which does not use referenced invoices, so
    // the tab starts out hidden.
    EXPECT_FALSE(j->abaVisivel(Aba::Referenciada));
    // Nature 1.411.01 is stored with USA_NOTA_FISCAL_REFERENCIADA at '2', the value that brings
    // the tab up.
    digita("edtnatureza_operacao", QStringLiteral("141101"));
    EXPECT_TRUE(j->abaVisivel(Aba::Referenciada));
    // A purchase keeps its own ICMS situation.
    EXPECT_EQ(campo("TRIBUTO_ICMS"), QString());
    digita("edtnatureza_operacao", QStringLiteral("110201"));
    EXPECT_FALSE(j->abaVisivel(Aba::Referenciada));
    for (const char* t : {"Energia Elétrica", "Conhecimento de Frete"}) {
        SCOPED_TRACE(t);
        tipo(t);
        digita("edtnatureza_operacao", QStringLiteral("141101"), "edtnumero_nota_fiscal");
        // For these two kinds the situation is copied from the nature with its description: 060
        // from 1.411.01 here, and 000 from 1.102.01 below, so a second nature replaces the first
        // one's value.
        EXPECT_EQ(campo("TRIBUTO_ICMS"), QStringLiteral("060"));
        EXPECT_EQ(campo("DESCRICAO_TRIBUTO_ICMS"), QStringLiteral("COBRADO ANTERIORMENTE POR ST"));
        digita("edtnatureza_operacao", QStringLiteral("110201"), "edtnumero_nota_fiscal");
        EXPECT_EQ(campo("TRIBUTO_ICMS"), QStringLiteral("000"));
    }
}

TEST_F(CabecalhoNotaCompraTest, CarrierTypedMustHaveTheCarrierRole) {
    struct Caso {
        const char* codigo;
        const char* transportadora;
        const char* nome;
        QStringList mensagens;
    };
    // Person 20 passes as a sender but is refused here, because being a supplier is not enough for
    // a carrier.
    const Caso casos[] = {
        {"21", "21", "TRANSPORTES RAPIDOS", {}},
        {"20", "", "", {kAtencao + QStringLiteral("DISTRIBUIDORA NORTE não está configurado como Transportadora. Verifique...")}},
        {"999", "", "", {kAtencao + QStringLiteral("Transportadora não Informado ou Inexistente. Verifique...")}},
    };
    nova();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        digita("edttransportadora", QStringLiteral("21"));
        EXPECT_EQ(digita("edttransportadora", QString::fromLatin1(c.codigo)), c.mensagens);
        EXPECT_EQ(campo("TRANSPORTADORA"), QString::fromLatin1(c.transportadora));
        EXPECT_EQ(campo("NOME_TRANSPORTADORA"), QString::fromLatin1(c.nome));
    }
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 21);
    d->clica(QStringLiteral("sbtransportadora"));
    EXPECT_TRUE(consulta_transportadoras);
    // This lookup is narrower than the sender's: suppliers must be switched off too, even if an
    // earlier lookup left them on.
    EXPECT_FALSE(consulta_fornecedores || consulta_clientes);
    EXPECT_EQ(campo("TRANSPORTADORA"), QStringLiteral("21"));
}

TEST_F(CabecalhoNotaCompraTest, PlanOfAccountsTakesOnlyAnalyticExpenseOrInvestment) {
    const QString sintetico = kAtencao + QStringLiteral(
                                                  "O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível "
                                                  "Lançar Plano de Contas do Nível \"Analítico\". Verifique...");
    const QString receita = kAtencao + QStringLiteral(
                                                "O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\r"
                                                "Somente é Possível Lançar Plano de Contas do Tipo \"Despesa\" ou "
                                                "\"Investimento\". Verifique...");
    struct Caso {
        const char* digitado;
        const char* plano;
        const char* descricao;
        QStringList mensagens;
    };
    // An account must be "Analítico" and must not be "Receita". Account 03.00.00.00.000 breaks
    // both rules and gets the message about the level alone, so the level is checked first and
    // ends the check.
    const Caso casos[] = {
        {"04010101001", "04.01.01.01.001", "COMPRAS", {}},
        {"05010101001", "05.01.01.01.001", "MAQUINAS", {}},
        {"03000000000", "", "", {sintetico}},  // a revenue grouping: the level first
        {"04000000000", "", "", {sintetico}},
        {"03010101001", "", "", {receita}},
        {"09090909009", "", "", {kAtencao + QStringLiteral("Plano Contas não Informado ou Inexistente. Verifique...")}},
    };
    nova();
    // The account is on another tab, which has to be selected before its edit can take the focus.
    j->selecionaAba(Aba::DadosAdicionais);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        digita("edtplano_contas", QStringLiteral("04010101001"), "edtcentro_custo");
        EXPECT_EQ(digita("edtplano_contas", QString::fromLatin1(c.digitado), "edtcentro_custo"), c.mensagens);
        EXPECT_EQ(campo("PLANO_CONTAS"), QString::fromLatin1(c.plano));
        EXPECT_EQ(campo("DESCRICAO_PLANO_CONTAS"), QString::fromLatin1(c.descricao));
    }
    // Typed only: its button opens nothing.
    TelaSubstituta consulta(QStringLiteral("frmcons_plano_contas"), 0, QStringLiteral("04.01.01.01.001"));
    // The window may have no such button; when it has one, a click must open nothing. The count
    // below covers this click and F4 together.
    if (j->campo(QStringLiteral("sbplano_contas"))) {
        d->clica(QStringLiteral("sbplano_contas"));
    }
    d->foca(QStringLiteral("edtplano_contas"));
    d->tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 0);
}

TEST_F(CabecalhoNotaCompraTest, CatalogueCodesAreWrittenWithTheirDescriptionOrCleared) {
    // The registered text spans two lines and is longer than the invoice shows. The line break
    // turns into one blank, so the words with their blanks take 29 characters and 71 of the 100 X
    // fill up the rest of the 100.
    executa("INSERT INTO CAD_OBSERVACAO_FISCAL (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'PRIMEIRA LINHA' || ASCII_CHAR(13) || "
            "ASCII_CHAR(10) || 'SEGUNDA LINHA " + std::string(100, 'X') + "')");
    // The short text: one line, 100 characters.
    const std::string curta = "PRIMEIRA LINHA SEGUNDA LINHA " + std::string(71, 'X');
    // Modality and payment indicator are shown for the SPED files only.
    empresa("GERA_SPED_FISCAL = '2'");
    struct Caso {
        const char* edit;
        const char* digitado;
        const char* coluna;
        const char* valor;
        const char* descricao_coluna;
        const char* descricao;
        // The field that takes the focus afterwards also tells the loop which tab to select:
        // "edtquantidade" stands for the invoice tab, any other name for the additional data.
        const char* depois;
        const char* inexistente = nullptr;  // the label a code nothing holds is said under
    };
    // Code 0 is a real entry for payment and freight and must not be treated as an empty field,
    // which is why both appear with "0" and with "". Cost centre 6 exists, but under company 2, so
    // for company 1 it is reported as not registered.
    const Caso casos[] = {
        {"edtcentro_custo", "5", "CENTRO_CUSTO", "5", "DESCRICAO_CENTRO_CUSTO", "LOJA", "edtplano_contas"},
        {"edtcentro_custo", "6", "CENTRO_CUSTO", "", "DESCRICAO_CENTRO_CUSTO", "", "edtplano_contas",
         "Centro Custo"},  // another company's
        {"edtindicador_forma_pagamento", "0", "INDICADOR_FORMA_PAGAMENTO", "0", "DESCRICAO_INDICADOR_PAGAMENTO", "A VISTA",
         "edtplano_contas"},
        {"edtindicador_forma_pagamento", "", "INDICADOR_FORMA_PAGAMENTO", "", "DESCRICAO_INDICADOR_PAGAMENTO", "",
         "edtplano_contas"},
        {"edtobservacao_lancamento_fiscal", "3", "OBSERVACAO_LANCAMENTO_FISCAL", "3", "DESC_LANCAMENTO_FISCAL", curta.c_str(),
         "edtplano_contas"},
        {"edtobservacao_lancamento_fiscal", "4", "OBSERVACAO_LANCAMENTO_FISCAL", "", "DESC_LANCAMENTO_FISCAL", "", "edtplano_contas",
         "Lançto Fiscal"},
        {"edtmodalidade_frete", "9", "MODALIDADE_FRETE", "9", "DESCRICAO_MODALIDADE_FRETE", "SEM FRETE", "edtquantidade"},
        {"edtmodalidade_frete", "0", "MODALIDADE_FRETE", "0", "DESCRICAO_MODALIDADE_FRETE", "POR CONTA DO EMITENTE",
         "edtquantidade"},
        {"edtmodalidade_frete", "", "MODALIDADE_FRETE", "", "DESCRICAO_MODALIDADE_FRETE", "", "edtquantidade"},
        {"edtmodalidade_frete", "7", "MODALIDADE_FRETE", "", "DESCRICAO_MODALIDADE_FRETE", "", "edtquantidade",
         "Modalidade Frete"},
    };
    nova();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.digitado);
        j->selecionaAba(QString::fromLatin1(c.depois) == QLatin1String("edtquantidade") ? Aba::NotaFiscal : Aba::DadosAdicionais);
        // The expected message is put together from the label of the case; a case without a label
        // must raise none, which includes emptying the field.
        EXPECT_EQ(digita(c.edit, QString::fromLatin1(c.digitado), c.depois),
                  c.inexistente ? QStringList{kAtencao + QString::fromUtf8(c.inexistente) +
                                              QStringLiteral(" não Informado ou Inexistente. Verifique...")}
                                : QStringList());
        // Code and description are checked together, since a refused code that left the old
        // description behind would look like a valid entry.
        EXPECT_EQ(campo(c.coluna), QString::fromLatin1(c.valor));
        EXPECT_EQ(campo(c.descricao_coluna), QString::fromLatin1(c.descricao));
    }
    // The freight bill's ICMS code, typed only.
    tipo("Conhecimento de Frete");
    j->selecionaAba(Aba::NotaFiscal);
    EXPECT_EQ(digita("edttributo_icms", QStringLiteral("060"), "edtmodalidade_frete_conhecimento"), QStringList());
    EXPECT_EQ(campo("DESCRICAO_TRIBUTO_ICMS"), QStringLiteral("COBRADO ANTERIORMENTE POR ST"));
    // A code that is not in the catalogue clears both the situation and the description that 060
    // had just filled in.
    digita("edttributo_icms", QStringLiteral("123"), "edtmodalidade_frete_conhecimento");
    EXPECT_EQ(campo("TRIBUTO_ICMS"), QString());
    EXPECT_EQ(campo("DESCRICAO_TRIBUTO_ICMS"), QString());
    // The box's own modality edit writes the same column.
    digita("edtmodalidade_frete_conhecimento", QStringLiteral("9"), "edttributo_icms");
    // Two edits share this column, one in each layout, and each has its own description edit, so
    // the box's description must follow too.
    EXPECT_EQ(campo("MODALIDADE_FRETE"), QStringLiteral("9"));
    EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_modalidade_frete_conhecimento")), QStringLiteral("SEM FRETE"));
}

TEST_F(CabecalhoNotaCompraTest, ModalityAndIndicatorLookupsTakeZeroAndKnowNothingChosen) {
    nova();
    struct Caso {
        const char* botao;
        const char* tela;
        const char* coluna;
        const char* pagina;
    };
    // The letter in pagina selects the tab that holds the button: "n" for the invoice tab,
    // anything else for the additional data.
    for (const Caso& c : {Caso{"sbmodalidade_frete", "frmcons_modalidade_frete", "MODALIDADE_FRETE", "n"},
                          Caso{"sbindicador_forma_pagamento", "frmcons_indicador_forma_pagamento", "INDICADOR_FORMA_PAGAMENTO", "a"}}) {
        SCOPED_TRACE(c.botao);
        j->selecionaAba(*c.pagina == 'n' ? Aba::NotaFiscal : Aba::DadosAdicionais);
        {
            TelaSubstituta consulta(QString::fromLatin1(c.tela), 0);
            d->clica(QString::fromLatin1(c.botao));
            EXPECT_EQ(consulta.aberturas, 1);
            // The column is still empty, and the lookup is told so with -1, because 0 would name a
            // registered entry.
            EXPECT_EQ(consulta.codigo_recebido, -1);
        }
        // The returned 0 is written as a code. In the person lookup the same 0 means that nothing
        // was chosen.
        EXPECT_EQ(campo(c.coluna), QStringLiteral("0"));
        {
            // Here -1 is the answer for nothing chosen, and the 0 taken in the step before must
            // stay.
            TelaSubstituta consulta(QString::fromLatin1(c.tela), -1);
            d->clica(QString::fromLatin1(c.botao));
        }
        EXPECT_EQ(campo(c.coluna), QStringLiteral("0"));
    }
    EXPECT_EQ(campo("DESCRICAO_MODALIDADE_FRETE"), QStringLiteral("POR CONTA DO EMITENTE"));
    EXPECT_EQ(campo("DESCRICAO_INDICADOR_PAGAMENTO"), QStringLiteral("A VISTA"));
}

// Shared beginning of the messages about a model that does not suit the kind of invoice; the
// constants and texts below continue it.
const QString kInvalido = QStringLiteral("Modelo do Documento Fiscal Inválido.\r\n\n");
const QString kSoEnergia = kInvalido + QStringLiteral("Para as Notas Fiscais de Energia Elétrica, utilize o Modelo \"06 - NOTA "
                                                      "FISCAL/CONTA DE ENERGIA ELETRICA\"");
const QString kSoFrete = kInvalido + QStringLiteral(
                                         "Para as Notas Fiscais de Conhecimento de Frete, Utilize um dos Modelos Abaixo:\r\n\n"
                                         "07 - NOTA FISCAL DE SERVICO DE TRANSPORTE\r\n"
                                         "08 - CONHECIMENTO DE TRANSPORTE RODOVIARIO DE CARGAS\r\n"
                                         "8B - CONHECIMENTO DE TRANSPORTE DE CARGAS AVULSO\r\n"
                                         "09 - CONHECIMENTO DE TRANSPORTE AQUAVIARIO DE CARGAS\r\n"
                                         "10 - CONHECIMENTO AEREO\r\n"
                                         "11 - CONHECIMENTO DE TRANSPORTE FERROVIARIO DE CARGAS\r\n"
                                         "26 - CONHECIMENTO DE TRANSPORTE MULTIMODAL DE CARGAS\r\n"
                                         "27 - NOTA FISCAL DE TRANSPORTE FERROVIARIO DE CARGA\r\n"
                                         "57 - CONHECIMENTO DE TRANSPORTE ELETRONICO - CT-E");

// Calls the check directly, without a window, so its result and its message are compared for pairs
// of kind and model that would be slow to type.
TEST_F(CabecalhoNotaCompraTest, ModelCheckByKind) {
    struct Caso {
        const char* tipo;
        const char* modelo;
        bool passa;
        QString mensagem;
    };
    const QString outro = kInvalido + QStringLiteral("O Modelo do Documento Fiscal \"");
    // Energy bills take model 06 and freight bills a fixed list, so a wrong model there is
    // answered with what is allowed. Other kinds work the other way round: they refuse models
    // reserved for energy or freight and name the model given, as in "06 - DESC". An empty model
    // passes, since there is nothing to judge yet.
    const Caso casos[] = {
        {"Energia Elétrica", "06", true, {}},
        {"Energia Elétrica", "57", false, kSoEnergia},
        {"Energia Elétrica", "55", false, kSoEnergia},
        {"Conhecimento de Frete", "57", true, {}},
        {"Conhecimento de Frete", "8B", true, {}},
        {"Conhecimento de Frete", "07", true, {}},
        {"Conhecimento de Frete", "55", false, kSoFrete},
        {"Conhecimento de Frete", "06", false, kSoFrete},
        {"Compra", "55", true, {}},
        {"Compra", "01", true, {}},
        {"Compra", "", true, {}},
        {"Compra", "06", false, outro + QStringLiteral("06 - DESC\"\rSomente é Usando para as Notas Fiscais de Energia Elétrica. Verifique...")},
        {"Compra", "27", false, outro + QStringLiteral("27 - DESC\"\rSomente é Usando para as Notas Fiscais de Conhecimento de Frete. Verifique...")},
        {"Serviço", "10", false, outro + QStringLiteral("10 - DESC\"\rSomente é Usando para as Notas Fiscais de Conhecimento de Frete. Verifique...")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.modelo);
        EXPECT_EQ(verifica_modelo_documento(QString::fromUtf8(c.tipo), QString::fromLatin1(c.modelo), QStringLiteral("DESC")), c.passa);
        // A passing model must also be silent, so an empty expected text stands for no message.
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{kAtencao + c.mensagem});
    }
}

// Takes the model through both ways in, typed and looked up. Both pass the check against the kind
// of invoice, but the lookup alone goes on to offer the XML import.
TEST_F(CabecalhoNotaCompraTest, ModelFollowsTheKindAndALookedUpOneOffersTheXmlImport) {
    struct Caso {
        const char* tipo;
        const char* modelo_dado;
        // Answers queued for the questions of the case, in order. It is empty where no question
        // may come up.
        std::vector<bool> respostas;
        const char* modelo;
        QStringList mensagens;
    };
    const QString importa = QStringLiteral("Confirmação: Desejas Importar o Arquivo XML ?");
    const QString importa_cte = QStringLiteral("Confirmação: Desejas Importar o Arquivo XML da Transportadora ?");
    // Typed (as an import writes it too): checked against the kind, never a question.
    const Caso digitados[] = {
        {"Compra", "06", {}, "", {kAtencao + kInvalido + QStringLiteral(
                                      "O Modelo do Documento Fiscal \"06 - NOTA FISCAL/CONTA DE ENERGIA ELETRICA\"\rSomente é "
                                      "Usando para as Notas Fiscais de Energia Elétrica. Verifique...")}},
        {"Compra", "01", {}, "01", {}},
        {"Compra", "55", {}, "55", {}},
        {"Compra", "99", {}, "", {kAtencao + QStringLiteral("Modelo não Informado ou Inexistente. Verifique...")}},
        {"Energia Elétrica", "57", {}, "", {kAtencao + kSoEnergia}},
        {"Energia Elétrica", "06", {}, "06", {}},
        {"Conhecimento de Frete", "55", {}, "", {kAtencao + kSoFrete}},
        {"Conhecimento de Frete", "57", {}, "57", {}},
    };
    nova();
    for (const Caso& c : digitados) {
        SCOPED_TRACE(std::string("typed ") + c.tipo + " " + c.modelo_dado);
        tipo(c.tipo);
        // The model is emptied after the kind is set, because switching to a freight bill can fill
        // in model 57 by itself. A refused code would otherwise not be told apart from that value.
        digita("edtmodelo_documento_fiscal", QString(), "edtnumero_nota_fiscal");
        EXPECT_EQ(digita("edtmodelo_documento_fiscal", QString::fromLatin1(c.modelo_dado), "edtnumero_nota_fiscal"),
                  c.mensagens);
        EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QString::fromLatin1(c.modelo));
        // The description must be empty exactly when the model is, so neither can be left behind
        // by the other.
        EXPECT_EQ(campo("DESCRICAO_MODELO_DOCUMENTO").isEmpty(), !*c.modelo);
    }
    // The lookup hands back a code that goes through the same check, then offers the import.
    const Caso consultados[] = {
        {"Compra", "57", {}, "", {kAtencao + kInvalido + QStringLiteral(
                                      "O Modelo do Documento Fiscal \"57 - CONHECIMENTO DE TRANSPORTE ELETRONICO - CT-E\"\r"
                                      "Somente é Usando para as Notas Fiscais de Conhecimento de Frete. Verifique...")}},
        {"Compra", "55", {false}, "55", {importa}},
        // "Sim" starts the supplier's import on its file dialog (given no file here).
        {"Compra", "55", {true}, "55", {importa, QStringLiteral("Arquivo: XML files|*.xml")}},
        {"Conhecimento de Frete", "57", {false}, "57", {importa_cte}},
        // "Sim" starts the carrier's import on the file dialog (cancelled here).
        {"Conhecimento de Frete", "57", {true}, "57", {importa_cte, QStringLiteral("Arquivo: XML files (*.xml)|*.xml")}},
    };
    for (const Caso& c : consultados) {
        SCOPED_TRACE(std::string("looked up ") + c.tipo + " " + c.modelo_dado);
        tipo(c.tipo);
        digita("edtmodelo_documento_fiscal", QString(), "edtnumero_nota_fiscal");
        // Takes off what setting the kind and emptying the model may have said, so the comparison
        // below starts at the click.
        mensagens();
        // The question is asked while the click is being handled, so its answer has to be waiting
        // before that.
        for (bool r : c.respostas) {
            messages().answers.push_back(r);
        }
        // The model comes back as text and the numeric code stays 0, since models such as "8B" or
        // "06" would not survive as numbers.
        TelaSubstituta consulta(QStringLiteral("frmcons_modelo_documento_fiscal"), 0, QString::fromLatin1(c.modelo_dado));
        d->clica(QStringLiteral("sbmodelo_documento_fiscal"));
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(mensagens(), c.mensagens);
        // The chosen model stays whichever way the question is answered, even when the import ends
        // without a file.
        EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QString::fromLatin1(c.modelo));
    }
}

// A document is recognised by sender, number and series together. The fields are filled one by one
// until they match the stored invoice 5, which then replaces the new entry in the window.
TEST_F(CabecalhoNotaCompraTest, NumberAndSeriesOfADocumentAlreadyEnteredLoadThatEntry) {
    guardaNota(5, 123, "1");
    nova();
    digita("edtfornecedor", QStringLiteral("20"));
    // The carrier serves as a mark: the stored invoice has none, so the column must be empty once
    // that invoice has been loaded.
    digita("edttransportadora", QStringLiteral("21"));
    digita("edtnumero_nota_fiscal", QStringLiteral("123"));
    EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QStringLiteral("123"));
    // Letters are no number: said, and the number kept.
    EXPECT_EQ(digita("edtnumero_nota_fiscal", QStringLiteral("12A")),
              QStringList{QStringLiteral("Erro: '12A' não é um valor inteiro válido.")});
    EXPECT_EQ(campo("NUMERO_NOTA_FISCAL"), QStringLiteral("123"));
    // The edit goes back to the number kept in the row, so the screen does not show a text that
    // was not accepted.
    EXPECT_EQ(d->texto(QStringLiteral("edtnumero_nota_fiscal")), QStringLiteral("123"));
    // Another series of the same number is no duplicate.
    EXPECT_EQ(digita("edtserie_nota_fiscal", QStringLiteral("2")), QStringList());
    EXPECT_EQ(campo("SERIE_NOTA_FISCAL"), QStringLiteral("2"));
    // A value of 1 means that a new invoice is being entered; it drops to 0 when a stored one is
    // loaded.
    EXPECT_EQ(j->modo_inclusao(), 1);
    // With series 1, the sender 20 and number 123 typed above now match the stored invoice.
    const QStringList m = digita("edtserie_nota_fiscal", QStringLiteral("1"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.first().contains(QStringLiteral("A Referida Nota Fiscal já se encontra Lançada no Sistema."))) << m.first().toStdString();
    // The stored entry is shown; what was typed for the new one is gone.
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(campo("NUMERO"), QStringLiteral("5"));
    EXPECT_EQ(campo("TRANSPORTADORA"), QString());
    // Finding the duplicate must not save the entry that was being typed, so the table still has
    // one invoice.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("1")});
}

// The same search has to run from the sender's edit, because number and series may be typed before
// it. Without a sender they match nothing yet and the entry stays a new one.
TEST_F(CabecalhoNotaCompraTest, SenderOfADocumentAlreadyEnteredLoadsThatEntry) {
    guardaNota(5, 123, "1");
    nova();
    digita("edtnumero_nota_fiscal", QStringLiteral("123"));
    digita("edtserie_nota_fiscal", QStringLiteral("1"));
    EXPECT_EQ(j->modo_inclusao(), 1);
    const QStringList m = digita("edtfornecedor", QStringLiteral("20"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(campo("NUMERO"), QStringLiteral("5"));
    // The carrier of the same document is not the sender: nothing loaded.
    nova();
    digita("edtnumero_nota_fiscal", QStringLiteral("123"));
    digita("edtserie_nota_fiscal", QStringLiteral("1"));
    // The number and series match, but the stored sender is 20, so typing 21 is an ordinary new
    // entry and raises no message.
    EXPECT_EQ(digita("edtfornecedor", QStringLiteral("21")), QStringList());
    EXPECT_EQ(j->modo_inclusao(), 1);
    EXPECT_EQ(campo("FORNECEDOR"), QStringLiteral("21"));
}

TEST_F(CabecalhoNotaCompraTest, ANewInvoiceStartsWithTheCompanyNatureAndARegularSituation) {
    nova();
    // The nature comes from the company's CFOP_COMPRA_INTERNA, which the second half of the test
    // changes.
    EXPECT_EQ(campo("NATUREZA_OPERACAO"), QStringLiteral("1.102.01"));
    EXPECT_EQ(campo("DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
    EXPECT_EQ(campo("SITUACAO_DOCUMENTO_FISCAL"), QStringLiteral("0"));
    EXPECT_EQ(campo("DESCRICAO_SITUACAO_DOCUMENTO"), QStringLiteral("DOCUMENTO REGULAR"));
    // A default that the SPED rule refuses is said and left out.
    empresa("CFOP_COMPRA_INTERNA = '1.949.01', GERA_SPED_FISCAL = '2'");
    // nova() would throw away the messages of the opening, which are what is checked next, so the
    // window is replaced by hand. The driver goes first and is not rebuilt, as nothing more is
    // typed.
    d.reset();
    j = abre();
    EXPECT_EQ(mensagens(), QStringList{kAtencao + QStringLiteral("- Tributo do IPI Configurado na CFOP;\r\n")});
    EXPECT_EQ(campo("NATUREZA_OPERACAO"), QString());
}

// F3 in these edits opens a registration window, which puts its own caption and rights into shared
// variables. On its return the invoice window must work with its own again.
TEST_F(CabecalhoNotaCompraTest, RegistrationsFromF3BringTheWindowsRightsBack) {
    // Modality and payment indicator are shown with this setting, and their edits are among those
    // that must take the focus below.
    empresa("GERA_SPED_FISCAL = '2'");
    // Two rights are granted and one withheld, so the window's own rights differ from having all
    // or none.
    direitos(QStringLiteral("frmmov_nota_fiscal_compra"), true, true, false);
    nova();
    struct Caso {
        const char* edit;
        const char* tela;
        Aba aba;
    };
    for (const Caso& c : {Caso{"edtnatureza_operacao", "frmcad_natureza_operacao", Aba::NotaFiscal},
                          Caso{"edtmodelo_documento_fiscal", "frmcad_modelo_documento_fiscal", Aba::NotaFiscal},
                          Caso{"edttransportadora", "frmcad_pessoa", Aba::NotaFiscal},
                          Caso{"edtmodalidade_frete", "frmcad_modalidade_frete", Aba::NotaFiscal},
                          Caso{"edtplano_contas", "frmcad_plano_contas", Aba::DadosAdicionais},
                          Caso{"edtcentro_custo", "frmcad_centro_custo", Aba::DadosAdicionais},
                          Caso{"edtindicador_forma_pagamento", "frmcad_indicador_forma_pagamento", Aba::DadosAdicionais},
                          Caso{"edtobservacao_lancamento_fiscal", "frmcad_observacao_lancamento_fiscal", Aba::DadosAdicionais}}) {
        SCOPED_TRACE(c.edit);
        // The edit has to be on the selected tab to take the focus, since F3 goes to the edit that
        // has it.
        j->selecionaAba(c.aba);
        d->foca(QString::fromLatin1(c.edit));
        confereTelaAposFilho(*j, QStringLiteral("frmmov_nota_fiscal_compra"), Qt::Key_F3, QString::fromLatin1(c.tela));
    }
}

// Switches a new invoice to a freight bill and back. Boxes, tabs and model must follow both ways,
// because the user can change the kind before saving.
TEST_F(CabecalhoNotaCompraTest, FreightBillShowsItsOwnBoxAndANewOneTakesModel57) {
    nova();
    EXPECT_FALSE(escondido("gbcalculo_imposto"));
    EXPECT_TRUE(escondido("gbconhecimento_frete"));
    tipo("Conhecimento de Frete");
    for (const char* g : {"gbcalculo_imposto", "gbtransportadora", "gbdados_adicionais"}) {
        EXPECT_TRUE(escondido(g)) << g;
    }
    EXPECT_FALSE(escondido("gbconhecimento_frete"));
    EXPECT_FALSE(j->abaVisivel(Aba::Itens));
    // Nobody typed this model: the change of kind puts it in, together with its description from
    // the catalogue.
    EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QStringLiteral("57"));
    EXPECT_EQ(campo("DESCRICAO_MODELO_DOCUMENTO"), QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRONICO - CT-E"));
    // Back to a purchase: the common layout, and the new row loses the model.
    tipo("Compra");
    for (const char* g : {"gbcalculo_imposto", "gbtransportadora", "gbdados_adicionais"}) {
        EXPECT_FALSE(escondido(g)) << g;
    }
    EXPECT_TRUE(escondido("gbconhecimento_frete"));
    EXPECT_TRUE(j->abaVisivel(Aba::Itens));
    // Model 57 belongs to freight bills and would be refused for a purchase, so leaving it in
    // place would make the row invalid.
    EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QString());
    // Without model 57 registered a new freight bill has none.
    executa("DELETE FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '57'");
    tipo("Conhecimento de Frete");
    // The default is looked up in the catalogue before it is used; with model 57 deleted there,
    // the field stays empty instead of holding a code without a registration.
    EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QString());
}

TEST_F(CabecalhoNotaCompraTest, StoredFreightBillOpensWithItsKindsLayoutAndKeepsItsModel) {
    guardaNota(7, 900, "1", "Lançada");
    // The kind and the model are written straight into the table, so opening the window has to
    // work out the layout from the row, without a change of kind by the user.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET TIPO_NOTA_FISCAL = 'Conhecimento de Frete', MODELO_DOCUMENTO_FISCAL = '08' "
            "WHERE NUMERO = 7");
    d.reset();
    j = abre(7);
    d = std::make_unique<Driver>(j.get());
    EXPECT_TRUE(escondido("gbcalculo_imposto"));
    EXPECT_FALSE(escondido("gbconhecimento_frete"));
    EXPECT_FALSE(j->abaVisivel(Aba::Itens));
    // Model 57 is a default for new freight bills. Putting it in on opening would overwrite the 08
    // of a stored one.
    EXPECT_EQ(campo("MODELO_DOCUMENTO_FISCAL"), QStringLiteral("08"));
}

TEST_F(CabecalhoNotaCompraTest, ServiceInvoiceRelabelsTheTaxBoxAndTheKeyEdit) {
    nova();
    tipo("Serviço");
    for (const char* n : {"edtmodelo_documento_fiscal", "sbmodelo_documento_fiscal", "edtdescricao_modelo_documento",
                          "btnselecionar_arquivo_xml", "btnexcluir_arquivo_xml", "gbtransportadora", "edtvalor_ipi"}) {
        // A service invoice has no model, no XML file and no carrier, so the controls for them go
        // away with their box or one by one.
        EXPECT_TRUE(escondido(n)) << n;
    }
    // The same edits are reused under other captions. The names in the code no longer say what
    // they hold: the edit for the ICMS base now takes the gross value.
    EXPECT_EQ(legenda("edtbase_icms"), QStringLiteral("Valor Bruto"));
    EXPECT_EQ(legenda("edttotal_produto"), QStringLiteral("Valor IR"));
    EXPECT_EQ(legenda("edttotal_nota"), QStringLiteral("Valor Líquido"));
    EXPECT_EQ(legenda("edtidentificacao_arquivo_xml"), QStringLiteral("Descrição do Serviço"));
    // The edits write the service's columns.
    digita("edtbase_icms", QStringLiteral("1500"), "edtvalor_icms");
    // The edit for the ICMS base is bound to TOTAL_PRODUTO while the kind is a service, and 1500
    // must arrive there and not in BASE_ICMS, which may be null or zero.
    EXPECT_DOUBLE_EQ(nota().fieldByName("TOTAL_PRODUTO").asFloat(), 1500.0);
    EXPECT_TRUE(nota().fieldByName("BASE_ICMS").isNull() || nota().fieldByName("BASE_ICMS").asFloat() == 0.0);
    digita("edttotal_produto", QStringLiteral("15"), "edtvalor_icms");
    // In the same way, the edit for the product total writes the income tax column, so the 15 does
    // not overwrite the 1500 just stored in TOTAL_PRODUTO.
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_IR").asFloat(), 15.0);
    digita("edtidentificacao_arquivo_xml", QStringLiteral("MANUTENCAO PREDIAL"), "edtquantidade");
    EXPECT_EQ(campo("DESCRICAO_SERVICO"), QStringLiteral("MANUTENCAO PREDIAL"));
    // Back to a purchase: the box and the key edit as they were.
    tipo("Compra");
    // Captions and bindings have to be put back together; a caption restored alone would let the
    // user type an ICMS base into another column.
    EXPECT_EQ(legenda("edtbase_icms"), QStringLiteral("Base Icms"));
    EXPECT_EQ(legenda("edtidentificacao_arquivo_xml"), QStringLiteral("Informe a chave de acesso da NF-e"));
    EXPECT_FALSE(escondido("edtmodelo_documento_fiscal"));
    EXPECT_FALSE(escondido("btnselecionar_arquivo_xml"));
    digita("edtbase_icms", QStringLiteral("100"), "edtvalor_icms");
    EXPECT_DOUBLE_EQ(nota().fieldByName("BASE_ICMS").asFloat(), 100.0);
    // The 1500 typed as the gross value is still there, which shows that the 100 went to BASE_ICMS
    // alone and that changing the kind does not clear the total.
    EXPECT_DOUBLE_EQ(nota().fieldByName("TOTAL_PRODUTO").asFloat(), 1500.0);
}

TEST_F(CabecalhoNotaCompraTest, ServiceInvoiceIsSavedWithoutAModel) {
    nova();
    // A model is typed while the invoice is still a purchase, so that switching to a service has
    // something to remove before saving.
    digita("edtmodelo_documento_fiscal", QStringLiteral("55"), "edtnumero_nota_fiscal");
    mensagens();
    tipo("Serviço");
    digita("edtfornecedor", QStringLiteral("20"));
    digita("edtnumero_nota_fiscal", QStringLiteral("77"));
    digita("edtserie_nota_fiscal", QStringLiteral("1"));
    // F10: "Gravar" takes the focus and saves.
    d->tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    // COALESCE turns a null model into "nenhum". An empty string would come out as an empty cell,
    // so the expected row proves that the column was stored as null.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_NOTA_FISCAL, COALESCE(MODELO_DOCUMENTO_FISCAL, 'nenhum'), NUMERO_NOTA_FISCAL "
                                    "FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("Serviço|nenhum|77")});
}

}  // namespace cabecalho_compra_teste
}  // namespace zx::test
