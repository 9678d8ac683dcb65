// The settings window's rules: the checks of the save with nothing written, the one
// transaction of the three datasets, the lookup fields, the enabling rules and the percentages
// guarded by the master administrator's password.

#include "admin/admin_teste.h"
#include "app/registro_telas.h"
#include "app/usenha_prevencao.h"
#include "common/configuracao_tls.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>

#include <string_view>

namespace zx {
namespace regras_configuracoes_teste {

using test::Driver;

// Each test writes a state straight into company 1's row, opens the window on it, works the
// controls as a user would and compares messages, focus and columns. The fixture replaces the
// password window with a function that counts the requests and gives a prepared answer, so no test
// waits for a person. Leaving a field with Tab is what runs its checks, hence the helper that
// types and then leaves. The order matters throughout: a row changed after the window is open is
// not what that window loaded. ConsultasConfiguracoesTest adds the accounts and people that the
// lookups need.
class RegrasConfiguracoesTest : public test::AdminTest {
protected:
    void SetUp() override {
        test::AdminTest::SetUp();
        // Stands in for the password window. The master flag is copied during the call because it
        // is lowered again afterwards, so a test looking later could not tell that it had been
        // raised.
        mostra_senha_prevencao = [this] {
            ++pedidos_;
            master_ = exige_administrador_master;
            senha_prevencao_confirmada = resposta_;
        };
        // A row that passes the checks of the save. CODIGO_SPC = 'ANTIGO' is the marker by which a
        // refused save proves that it wrote nothing.
        executa("UPDATE CAD_EMPRESA SET NOME = 'EMPRESA MODELO', FANTASIA = 'MODELO', DIAS_ATRASO_SPC = 30, "
                "CODIGO_SPC = 'ANTIGO', QUANTIDADE_MAXIMA_COPIAS_PV = 0 WHERE CADASTRO = 1");
    }
    void TearDown() override {
        // The function captures the fixture, so it must not stay in the global after the test
        // ends.
        mostra_senha_prevencao = nullptr;
        test::AdminTest::TearDown();
    }
    // Texts with accents go in the database's code page.
    void executa(const std::string& sql) { test::AdminTest::executa(sql); }
    // Reads one column of company 1 as text, or an empty string if no row comes back. The name is
    // pasted into the SQL, so it has to be a column name written in the test.
    QString coluna(const char* c) {
        return linhas(QStringLiteral("SELECT %1 FROM CAD_EMPRESA WHERE CADASTRO = 1").arg(QLatin1String(c))).value(0);
    }
    std::unique_ptr<QDialog> abre() { return abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes")); }
    // Whether the window shows the control while its page is in front.
    static bool mostrado(QWidget* j, const char* nome) {
        // isHidden() asks whether the control itself was hidden; isVisible() would also be false
        // for one on a page at the back. A control that merely sits in a hidden parent therefore
        // counts as shown.
        auto* w = j->findChild<QWidget*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w && !w->isHidden();
    }
    // The page is turned first so the field can take the focus. The Tab at the end makes the
    // window treat the text as entered; without it the field's exit rule would not have run.
    void digitaESai(Driver& d, const QString& campo, const QString& texto) {
        mostraPagina(d.achaControle(campo));
        d.digita(campo, texto);
        d.tecla(Qt::Key_Tab);
    }
    static void mostraPagina(QWidget* w) {
        // Climbs from the control to the window and turns every tab control on the way, so nested
        // pages work. A page's direct parent is the tab control's inner stack, which is why the
        // tab control is looked for two levels up; indexOf() is -1 for anything that is not a
        // page.
        for (QWidget* f = w; f && f->parentWidget(); f = f->parentWidget()) {
            if (auto* t = qobject_cast<QTabWidget*>(f->parentWidget()->parentWidget()); t && t->indexOf(f) >= 0) {
                t->setCurrentIndex(t->indexOf(f));
            }
        }
    }

    int pedidos_ = 0;
    // Accepting is the default, so a test that is not about the password is not held up by it.
    bool resposta_ = true;
    bool master_ = false;
};

// Each refused save: its message, the field focused with its pages in front, nothing written.
TEST_F(RegrasConfiguracoesTest, EachCheckOfTheSaveStopsItWithItsMessageAndWritesNothing) {
    struct Caso {
        // The SET clause that breaks the row, written to the database before the window opens.
        const char* montagem;
        QString mensagem;
        const char* campo;
    };
    // Shared ending of the "not filled in" messages. The first case expects "Nome da Empresa não
    // informado. Preencha o campo para poder salvar o registro...".
    const QString falta = QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    // Each entry breaks one rule and leaves the others met, since a save must give exactly one
    // message. The two bar-code entries have the same zeros in prefix and digit: with 'EAN-13' the
    // prefix is asked for, with 'Uso Interno' the digit. The last one fails because 3 default
    // copies exceed a maximum of 2.
    const Caso casos[] = {
        {"NOME = ''", QStringLiteral("Nome da Empresa") + falta, "edtnome"},
        {"GERA_CODIGO_BARRA = '2', TIPO_GERACAO_CODIGO_BARRA = 'EAN-13', PREFIXO_CODIGO_BARRA_EAN13 = 0, "
         "DIGITO_CODIGO_BARRA = 0",
         QStringLiteral("Prefixo do Código de Barra EAN 13") + falta, "edtprefixo_codigo_barra_ean13"},
        {"GERA_CODIGO_BARRA = '2', TIPO_GERACAO_CODIGO_BARRA = 'Uso Interno', PREFIXO_CODIGO_BARRA_EAN13 = 0, "
         "DIGITO_CODIGO_BARRA = 0",
         QStringLiteral("Dígito do Código de Barra") + falta, "cbdigito_codigo_barra"},
        {"DIAS_ATRASO_SPC = 0", QStringLiteral("Dias do Atraso do SPC") + falta, "edtdias_atraso_spc"},
        {"OPCAO_IMPRESSAO_PEDIDO_VENDA = 'Impressora Térmica', UTILIZA_IMPRESSORA_TERMICA = '1'",
         QStringLiteral("Marque a Opção \"Utiliza Impressora Térmica\" para selecionar este tipo de Impressão."),
         "cbutiliza_impressora_termica"},
        {"HORARIO_REDUCAO_Z_SABADO = '25:99'",
         QStringLiteral("Horário da Redução Z de Sábado Inválido. Verifique..."), "edthorario_reducao_z_sabado"},
        {"USA_SERVICO_NOTA_FISCAL_VENDA = '2', ALIQUOTA_ISS = 0",
         QStringLiteral("Alíquota de Iss da Nota Fiscal de Serviço") + falta, "edtaliquota_iss"},
        {"DIRETORIO_ARQUIVO_XML_PAF_ECF = '/nao/existe/zx'",
         QStringLiteral("Diretório da Geração do Arquivo XML do PAF-ECF Inexistente. Verifique..."),
         "edtdiretorio_arquivo_xml_paf_ecf"},
        {"CERTIFICADO_DIGITAL_CTE = '1234', SERIE_CTE = 0",
         QStringLiteral("Série do Conhecimento de Transporte (CT-e)") + falta, "edtserie_cte"},
        {"UTILIZA_TABELA_PRECO_VENDA = '2', USA_VEICULO_PEDIDO_VENDA = '2'",
         QStringLiteral("O Sistema está Configurado para Utilizar a Tabela de Preço de Venda.\rPara Utilizar o Veículo "
                        "na Tela do Pedido de Venda, desmarque a Opção \"Utiliza Tabela de Preço de Venda\""),
         "cbutiliza_tabela_preco_venda"},
        {"UTILIZA_TABELA_PRECO_VENDA = '1', USA_VEICULO_PEDIDO_VENDA = '2', USA_EQUIPAMENTO_PEDIDO_VENDA = '2'",
         QStringLiteral("O Sistema está Configurado para Utilizar o Veículo no Pedido de Venda.\rPara Utilizar o "
                        "Equipamento na Tela do Pedido de Venda, desmarque a Opção \"Utiliza Veículo no Pedido de "
                        "Venda\""),
         "cbusa_veiculo_pedido_venda"},
        {"USA_TELA_FUNCION_ORDEM_SERVICO = '2', PRODUTO_HORAS_TRABALHADAS = NULL",
         QStringLiteral("Produto Padrão para o Serviço") + falta, "edtcadastro_produto"},
        {"QUANTIDADE_MAXIMA_COPIAS_PV = 2, QUANTIDADE_COPIAS_PEDIDO_VENDA = 3",
         QStringLiteral("A quantidade padrão da impressão de pedidos de venda não pode ser maior que a quantidade "
                        "máxima de cópias permitidas."),
         "edtquantidade_maxima_copias_pv"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        executa(std::string("UPDATE CAD_EMPRESA SET ") + c.montagem + " WHERE CADASTRO = 1");
        {
            // The inner block destroys the window before the row is repaired, so the next case
            // opens a fresh one.
            auto j = abre();
            Driver d(j.get());
            // A valid change in another field gives the save something to write. If the refusal
            // came too late, CODIGO_SPC would read 'NOVO'.
            digitaESai(d, QStringLiteral("edtcodigo_spc"), QStringLiteral("NOVO"));
            d.clica(QStringLiteral("btngravar"));
            const QStringList m = test::mensagens();
            ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
            // Only the ending is compared, because messages carry a lead-in such as "Atenção: "
            // before the text.
            EXPECT_TRUE(m[0].endsWith(c.mensagem)) << m[0].toStdString();
            EXPECT_TRUE(j->isVisible());
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
            // Here isVisible() is the right question: it is true only if every page around the
            // field is in front, so the user can see what to correct.
            EXPECT_TRUE(d.achaControle(QString::fromLatin1(c.campo))->isVisible());
            EXPECT_EQ(coluna("CODIGO_SPC"), QStringLiteral("ANTIGO"));
        }
        // Repairs the row mostly by switching off the option that made a value necessary, so
        // leftovers such as a zero ISS rate do no harm. The last case leaves 3 default copies
        // behind, yet the save after the loop passes with a maximum of 0: zero sets no limit.
        executa("UPDATE CAD_EMPRESA SET NOME = 'EMPRESA MODELO', GERA_CODIGO_BARRA = '1', DIAS_ATRASO_SPC = 30, "
                "UTILIZA_IMPRESSORA_TERMICA = '2', HORARIO_REDUCAO_Z_SABADO = NULL, USA_SERVICO_NOTA_FISCAL_VENDA = "
                "'1', DIRETORIO_ARQUIVO_XML_PAF_ECF = NULL, CERTIFICADO_DIGITAL_CTE = NULL, "
                "UTILIZA_TABELA_PRECO_VENDA = '1', USA_VEICULO_PEDIDO_VENDA = '1', USA_TELA_FUNCION_ORDEM_SERVICO = '1', "
                "QUANTIDADE_MAXIMA_COPIAS_PV = 0 WHERE CADASTRO = 1");
    }
    // Separators alone are no time: stored empty, not refused.
    executa("UPDATE CAD_EMPRESA SET HORARIO_REDUCAO_Z_DOMINGO = '  :  ' WHERE CADASTRO = 1");
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // An accepted save closes the window, while the refused ones above left it open.
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(coluna("HORARIO_REDUCAO_Z_DOMINGO").trimmed(), QString());
}

TEST_F(RegrasConfiguracoesTest, APurchasesChangeRefusedByTheDatabaseRollsBackTheOtherTwo) {
    // The exception has to exist before the trigger that names it can be created.
    executa("CREATE EXCEPTION ZX_TESTE_RECUSA 'compra recusada'");
    // Refuses an update only when the minimum profit becomes 99, so the other updates of the row
    // still go through and the failure comes at a known value.
    executa(
        "CREATE TRIGGER ZX_TESTE_RECUSA_COMPRA FOR CAD_EMPRESA BEFORE UPDATE AS BEGIN "
        "IF (NEW.PERCENTUAL_MINIMO_LUCRO_PROD = 99) THEN EXCEPTION ZX_TESTE_RECUSA; END");
    // The fixture sets no token, so the stored one is read here to compare with after the
    // rollback.
    const QString token = coluna("API_FORNECEDOR_TOKEN");
    auto j = abre();
    Driver d(j.get());
    digitaESai(d, QStringLiteral("edtnome"), QStringLiteral("NOME NOVO"));
    auto* e = d.controle<QLineEdit>(QStringLiteral("edtapi_fornecedor_token"));
    // setText() clears the modified flag and does not emit editingFinished, so both are supplied
    // by hand to make the change count as typed.
    e->setText(QStringLiteral("TOKEN NOVO"));
    e->setModified(true);
    emit e->editingFinished();
    // The name and the token are acceptable on their own. That both keep their old values below
    // can therefore only come from this refusal undoing the whole save.
    digitaESai(d, QStringLiteral("edtpercentual_minimo_lucro_prod"), QStringLiteral("99"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("compra recusada"))) << m[0].toStdString();
    // A refusal by the database closes the window, unlike a failed check, which keeps it open on
    // the field to correct.
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(coluna("NOME"), QStringLiteral("EMPRESA MODELO"));
    EXPECT_EQ(coluna("API_FORNECEDOR_TOKEN"), token);
    EXPECT_NE(coluna("PERCENTUAL_MINIMO_LUCRO_PROD"), QStringLiteral("99"));
}

// Adds one row for each outcome a lookup can have. The accounts are a synthetic one, an analytic
// revenue and an analytic expense; the people are a client, a seller of company 1, a seller of
// company 2 and a carrier.
class ConsultasConfiguracoesTest : public RegrasConfiguracoesTest {
protected:
    void SetUp() override {
        RegrasConfiguracoesTest::SetUp();
        // Removes the codes about to be inserted, so rows from an earlier run cannot make the
        // inserts fail.
        executa("DELETE FROM CAD_PLANO_CONTAS WHERE EMPRESA = 1 AND CADASTRO IN ('01.00.00.00.000', '01.01.00.00.000', '02.01.00.00.000')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '01.00.00.00.000', 'RECEITAS', 'Sintético', 'Receita')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '01.01.00.00.000', 'VENDAS', 'Analítico', 'Receita')");
        // An expense account: refused where revenue is required and accepted for returns, so one
        // row serves both outcomes.
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01.00.00.000', 'DEVOLUCOES', 'Analítico', 'Despesa')");
        executa("DELETE FROM CAD_PESSOA WHERE CADASTRO IN (50, 51, 52, 53)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, VEN_EMPRESA) "
                "VALUES (50, 'CLIENTE CINQUENTA', '2', '1', NULL)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, VEN_EMPRESA) "
                "VALUES (51, 'VENDEDOR DA CASA', '1', '2', 1)");
        // Differs from person 51 in name and company only, which isolates the rule that a seller
        // must belong to the company.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, VEN_EMPRESA) "
                "VALUES (52, 'VENDEDOR DE FORA', '1', '2', 2)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (53, 'TRANSPORTES LTDA', '2')");
        // The carrier field starts filled, so a test can tell a choice that was ignored from one
        // that emptied the field.
        executa("UPDATE CAD_EMPRESA SET TRANSPORTADORA_PADRAO_NFE = 53, UTILIZA_NFE = '1' WHERE CADASTRO = 1");
    }
};

TEST_F(ConsultasConfiguracoesTest, TypedCodesAreCheckedByTheirMembersRule) {
    struct Caso {
        const char* campo;
        const char* descricao;
        // What is typed, then what the code and description fields must show afterwards, then the
        // message. An empty code means the entry was thrown out, and an empty message that this
        // happened, or was accepted, silently.
        QString digitado, codigo, nome, mensagem;
    };
    const QString m1 = QStringLiteral(
        "O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de Contas do Nível "
        "\"Analítico\". Verifique...");
    const QString m2 = QStringLiteral(
        "O Plano de Contas Selecionado é um Lançamento Financeiro de \"Despesa\" ou \"Investimento\".\rSomente é "
        "Possível Lançar Plano de Contas do Tipo \"Receita\". Verifique...");
    // The same code can meet different rules: 02.01.00.00.000 is refused for cash sales and
    // accepted for returns. Plan codes are typed as bare digits and the mask adds the dots,
    // 01010000000 becoming 01.01.00.00.000. An unknown plan and seller 52, from another company,
    // are cleared without a message, while person 50, who is no seller, is named in one.
    const Caso casos[] = {
        {"edtplano_contas_nfe", "edtdescricao_plano_contas_nfe", "01000000000", "", "", m1},
        {"edtplano_contas_nfe", "edtdescricao_plano_contas_nfe", "01010000000", "01.01.00.00.000", "VENDAS", ""},
        {"edtplano_contas_cf_venda_a_vista", "edtdesc_plano_contas_cf_a_vista", "02010000000", "", "", m2},
        {"edtplano_contas_devolucao_nfe", "edtdescricao_plano_contas_dev_nfe", "02010000000", "02.01.00.00.000",
         "DEVOLUCOES", ""},
        {"edtplano_contas_nfe", "edtdescricao_plano_contas_nfe", "09090000000", "", "", ""},
        {"edtvendedor_padrao_nfe", "edtnome_vendedor_padrao_nfe", "50", "", "",
         QStringLiteral("CLIENTE CINQUENTA está configurado como Cliente. Verifique...")},
        {"edtvendedor_padrao_nfe", "edtnome_vendedor_padrao_nfe", "52", "", "", ""},
        {"edtvendedor_padrao_nfe", "edtnome_vendedor_padrao_nfe", "51", "51", "VENDEDOR DA CASA", ""},
        {"edttransportadora_padrao_nfe", "edtnome_transportadora_padrao_nfe", "51", "", "",
         QStringLiteral("VENDEDOR DA CASA está configurado como Vendedor. Verifique...")},
        {"edtforma_pagamento_nfe", "edtdescricao_forma_pagamento_nfe", "", "", "", ""},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado.toStdString());
        // The case with nothing to type enters "1" first, so that emptying the field afterwards is
        // a real change.
        digitaESai(d, QString::fromLatin1(c.campo), c.digitado.isEmpty() ? QStringLiteral("1") : c.digitado);
        if (c.digitado.isEmpty()) {
            d.digita(QString::fromLatin1(c.campo), QString());
            d.controle<QLineEdit>(QString::fromLatin1(c.campo))->clear();
            // clear() also resets the modified flag, so it is raised again for the Tab to treat
            // the field as edited.
            d.controle<QLineEdit>(QString::fromLatin1(c.campo))->setModified(true);
            d.tecla(Qt::Key_Tab);
        }
        const QStringList m = test::mensagens();
        // Takes the last message and drops everything up to the first ": ", so "Atenção: X"
        // compares as X. No message compares as an empty string.
        EXPECT_EQ(m.isEmpty() ? QString() : m.back().section(QStringLiteral(": "), 1), c.mensagem);
        // A masked plan field left empty shows only its separators.
        EXPECT_EQ(d.texto(QString::fromLatin1(c.campo)).remove(QLatin1Char('.')).trimmed(),
                  QString(c.codigo).remove(QLatin1Char('.')));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.descricao)), c.nome);
    }
    // The accepted ones are saved; descriptions are never written.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The last seller typed was 51, after 50 and 52 had been thrown out, so the refused codes left
    // no trace in the row.
    EXPECT_EQ(coluna("VENDEDOR_PADRAO_NFE"), QStringLiteral("51"));
    EXPECT_EQ(coluna("PLANO_CONTAS_DEVOLUCAO_NFE"), QStringLiteral("02.01.00.00.000"));
}

TEST_F(ConsultasConfiguracoesTest, TheLookupButtonWritesTheChosenRowOrKeepsTheFieldAsItsRuleSays) {
    auto j = abre();
    Driver d(j.get());
    {
        // A seller is no carrier: the field keeps its carrier.
        test::TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 51);
        mostraPagina(d.achaControle(QStringLiteral("edttransportadora_padrao_nfe")));
        d.clica(QStringLiteral("btntransportadora_padrao_nfe"));
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                         "Atenção: VENDEDOR DA CASA não está configurado como Transportadora. Verifique...")});
        // A wrong choice made through the button leaves carrier 53 in place. The same person 51
        // typed by hand empties the field, as the table of typed codes above shows.
        EXPECT_EQ(d.texto(QStringLiteral("edttransportadora_padrao_nfe")), QStringLiteral("53"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora_padrao_nfe")), QStringLiteral("TRANSPORTES LTDA"));
    }
    {
        // The sellers' lookup opens on an empty search and its choice is taken as it comes.
        test::TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 52);
        d.clica(QStringLiteral("btnvendedor_padrao_nfe"));
        EXPECT_EQ(pessoas.texto_recebido, QString());
        // Typed by hand, 52 is cleared because of the company; chosen from the list, it stays. The
        // two ways in do not share this rule.
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor_padrao_nfe")), QStringLiteral("52"));
    }
    {
        // A synthetic plan chosen for the freight bills: M4, the field unchanged.
        test::TelaSubstituta planos(QStringLiteral("frmcons_plano_contas"), 0, QStringLiteral("01.00.00.00.000"));
        mostraPagina(d.achaControle(QStringLiteral("edtplano_contas_conhec_frete")));
        d.clica(QStringLiteral("btnplano_contas_conhec_frete"));
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                         "Atenção: Somente é possível lançar Plano de Contas do Tipo Analítico. Verifique...")});
        // The field was empty before the click, and the dots of its mask are removed before
        // comparing.
        EXPECT_EQ(d.texto(QStringLiteral("edtplano_contas_conhec_frete")).remove(QLatin1Char('.')).trimmed(), QString());
    }
    {
        // A lookup not registered: its button does nothing, a typed code is still checked.
        unregisterScreen(QStringLiteral("frmcons_plano_contas"));
        // An empty list means that no window appeared at all, not even one that closed again at
        // once.
        EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnplano_contas_nfe")); }), QStringList());
        digitaESai(d, QStringLiteral("edtplano_contas_nfe"), QStringLiteral("01010000000"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas_nfe")), QStringLiteral("VENDAS"));
    }
}

// The window's keys, pressed on its controls: F3 and F4 in code fields, F2 anywhere, Enter as
// Tab, F10 saving what the focused field holds, Esc closing.
TEST_F(ConsultasConfiguracoesTest, TheKeysWorkOnTheControlsTheyBelongTo) {
    auto j = abre();
    Driver d(j.get());
    mostraPagina(d.achaControle(QStringLiteral("edtvendedor_padrao_nfe")));
    // Each entry gives the field to focus, the key to press and the window that must open. F4
    // leads to the list and F3 to the registration of the same subject, and F2 is tried from a
    // field that is not about products.
    test::confereTeclasAbremTelas(
        d, {{"edtvendedor_padrao_nfe", Qt::Key_F4, "frmcons_pessoa"},
            {"edttransportadora_padrao_nfe", Qt::Key_F3, "frmcad_pessoa"},
            {"edtplano_contas_nfe", Qt::Key_F4, "frmcons_plano_contas"},
            {"edtplano_contas_nfe", Qt::Key_F3, "frmcad_plano_contas"},
            {"edtvendedor_padrao_nfe", Qt::Key_F2, "frmcons_produto_individual"}});
    // The sellers' field has no registration behind F3.
    d.foca(QStringLiteral("edtvendedor_padrao_nfe"));
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F3); }), QStringList());
    test::mensagens();

    d.foca(QStringLiteral("edtvendedor_padrao_nfe"));
    // Tab is pressed first to learn which field comes next, so the check on Enter survives a
    // change in the order of the fields.
    d.tecla(Qt::Key_Tab);
    const QString seguinte = d.focado();
    d.foca(QStringLiteral("edtvendedor_padrao_nfe"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), seguinte);

    // In the signature's rich text Enter breaks the line.
    mostraPagina(d.achaControle(QStringLiteral("metexto")));
    d.foca(QStringLiteral("metexto"));
    // The keys are sent without Shift, hence the lower-case letters expected below.
    d.tecla(Qt::Key_A);
    d.tecla(Qt::Key_Return);
    d.tecla(Qt::Key_B);
    EXPECT_EQ(d.focado(), QStringLiteral("metexto"));
    EXPECT_EQ(d.texto(QStringLiteral("metexto")), QStringLiteral("a\nb"));

    mostraPagina(d.achaControle(QStringLiteral("edtvendedor_padrao_nfe")));
    d.digita(QStringLiteral("edtvendedor_padrao_nfe"), QStringLiteral("51"));
    // The focus is still in the field, whose exit rule no Tab has run. The save has to take in the
    // typed 51 by itself.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(coluna("VENDEDOR_PADRAO_NFE"), QStringLiteral("51"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

TEST_F(RegrasConfiguracoesTest, SwitchesShowAndHideTheirDependentControls) {
    // Mixes switches that are on ('2') with others that are off ('1'), so the first checks see
    // what opening the window does before anything is clicked.
    executa("UPDATE CAD_EMPRESA SET USA_SERVICO_NOTA_FISCAL_VENDA = '2', USA_LIMITE_ITENS_NOTA_VENDA = '1', "
            "UTILIZA_NFE = '2', TIPO_TEF = 'TEF Discado', TIPO_RECIBO_TEF_DISCADO = 'Completo', "
            "PERMITE_VENDER_PRECO_PROMOCAO = '2', TIPO_TABELA_PRECO_PROMOCAO = "
            "'Utiliza o Preço de Promoção com Data de Validade', TIPO_CODIGO_BARRAS = 'Grade', "
            "UTILIZA_FORNECEDOR_COD_BARRAS = '2', VALIDAR_CODIGO_BARRA_PRODUTO = '2', QUANTIDADE_ITENS_NOTA_PRODUTO = 30, "
            "QUANTIDADE_ITENS_NOTA_SERVICO = 10 WHERE CADASTRO = 1");
    auto j = abre();
    Driver d(j.get());
    QWidget* w = j.get();
    // Services on, item limit off: the services quantity stays hidden.
    EXPECT_FALSE(mostrado(w, "edtquantidade_itens_nota_servico"));
    EXPECT_TRUE(mostrado(w, "edtaliquota_iss"));
    EXPECT_FALSE(mostrado(w, "cbsugerir_vender_preco_promocao"));
    EXPECT_TRUE(mostrado(w, "rgtipo_recibo_tef_discado"));
    // The services quantity needs both switches. Services were already on, so turning on the item
    // limit brings it up next to the products quantity.
    d.clica(QStringLiteral("cbusa_limite_itens_nota_venda"));
    EXPECT_TRUE(mostrado(w, "edtquantidade_itens_nota_servico"));
    EXPECT_TRUE(mostrado(w, "edtquantidade_itens_nota_produto"));
    // Unchecking services hides its quantity and the seven NFS-e fields.
    d.clica(QStringLiteral("cbusa_servico_nota_fiscal_venda"));
    EXPECT_FALSE(mostrado(w, "edtquantidade_itens_nota_servico"));
    for (const char* c : {"edtaliquota_iss", "edtserie_nota_fiscal_servico", "edtcodigo_cidade_nfse", "edtlogin_nfse",
                          "edtpassword_nfse", "edtendereco_upload_nfse", "edtendereco_consulta_nfse"}) {
        EXPECT_FALSE(mostrado(w, c)) << c;
    }
    // The products quantity depends on the limit alone and survives the loss of services.
    EXPECT_TRUE(mostrado(w, "edtquantidade_itens_nota_produto"));
    // Checking services checks NF-e; unchecking NF-e unchecks services.
    d.clica(QStringLiteral("cbutiliza_nfe"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_nfe"))->isChecked());
    EXPECT_FALSE(mostrado(w, "edtcertificado_digital_nfe"));
    // Services and NF-e are both off at this point, so one click has to turn on two boxes. The
    // next click, on NF-e, has to turn both off again.
    d.clica(QStringLiteral("cbusa_servico_nota_fiscal_venda"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_nfe"))->isChecked());
    EXPECT_TRUE(mostrado(w, "edtcertificado_digital_nfe"));
    d.clica(QStringLiteral("cbutiliza_nfe"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbusa_servico_nota_fiscal_venda"))->isChecked());
    // TEF Dedicado hides the receipt type, whose value stays in the row.
    test::escolheItem(d, QStringLiteral("cbtipo_tef"), 2);
    EXPECT_FALSE(mostrado(w, "rgtipo_recibo_tef_discado"));
    // Bar-code types: "Nº Série" resets and disables both; "Simples" resets only the supplier one.
    test::escolheItem(d, QStringLiteral("cbtipo_codigo_barras"), 3);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_fornecedor_cod_barras"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbvalidar_codigo_barra_produto"))->isChecked());
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbutiliza_fornecedor_cod_barras")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbvalidar_codigo_barra_produto")));
    // Saves with both boxes disabled, which shows that a disabled box still writes its new '1' and
    // that the hidden receipt type keeps its text.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(coluna("TIPO_RECIBO_TEF_DISCADO"), QStringLiteral("Completo"));
    EXPECT_EQ(coluna("TIPO_TEF"), QStringLiteral("TEF Dedicado"));
    EXPECT_EQ(coluna("UTILIZA_FORNECEDOR_COD_BARRAS"), QStringLiteral("1"));
    EXPECT_EQ(coluna("VALIDAR_CODIGO_BARRA_PRODUTO"), QStringLiteral("1"));

    // The first save left both options at '1'. They are switched on again in the row, and a second
    // window is opened to load them, so that "Simples" has something to reset.
    executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Grade', UTILIZA_FORNECEDOR_COD_BARRAS = '2', "
            "VALIDAR_CODIGO_BARRA_PRODUTO = '2' WHERE CADASTRO = 1");
    auto j2 = abre();
    Driver d2(j2.get());
    EXPECT_TRUE(d2.habilitado(QStringLiteral("cbutiliza_fornecedor_cod_barras")));
    test::escolheItem(d2, QStringLiteral("cbtipo_codigo_barras"), 1);
    EXPECT_FALSE(d2.controle<QCheckBox>(QStringLiteral("cbutiliza_fornecedor_cod_barras"))->isChecked());
    EXPECT_TRUE(d2.controle<QCheckBox>(QStringLiteral("cbvalidar_codigo_barra_produto"))->isChecked());
    EXPECT_FALSE(d2.habilitado(QStringLiteral("cbutiliza_fornecedor_cod_barras")));
    EXPECT_TRUE(d2.habilitado(QStringLiteral("cbvalidar_codigo_barra_produto")));
}

TEST_F(RegrasConfiguracoesTest, ChoosingATlsVersionUpdatesTheRunningTlsSettings) {
    // These settings belong to the whole process, so the ones in force are kept and applied again
    // at the end.
    const ConfiguracaoTls antes = configuracao_tls;
    // Starting from the defaults means that the flags checked below can only have been raised by
    // the choice.
    aplica_configuracao_tls(ConfiguracaoTls{});
    auto j = abre();
    Driver d(j.get());
    test::escolheItem(d, QStringLiteral("cbconfiguracao_tls"), 2);
    // "Gravar" has not been pressed: choosing the item is enough to change the running settings,
    // whether or not the row is ever saved.
    EXPECT_TRUE(configuracao_tls.gerenciado);
    EXPECT_TRUE(configuracao_tls.somente_tls12);
    aplica_configuracao_tls(antes);
}

// Leaving the list puts a stored setting in force too; "Não gerenciar" changes nothing.
TEST_F(RegrasConfiguracoesTest, LeavingTheTlsListPutsItsSettingInForce) {
    const ConfiguracaoTls antes = configuracao_tls;
    for (const char* valor : {"Não gerenciar", "Utilizar versão 1.0"}) {
        SCOPED_TRACE(valor);
        executa(std::string("UPDATE CAD_EMPRESA SET CONFIGURACAO_TLS = '") + valor + "' WHERE CADASTRO = 1");
        // The defaults are applied again on each round, or the result of one value would carry
        // over to the next.
        aplica_configuracao_tls(ConfiguracaoTls{});
        auto j = abre();
        Driver d(j.get());
        mostraPagina(d.achaControle(QStringLiteral("cbconfiguracao_tls")));
        d.foca(QStringLiteral("cbconfiguracao_tls"));
        // Opening the window and entering the list must not apply the stored version yet,
        // otherwise the check after Tab would prove nothing about leaving it.
        EXPECT_FALSE(configuracao_tls.gerenciado);
        d.tecla(Qt::Key_Tab);
        EXPECT_NE(d.focado(), QStringLiteral("cbconfiguracao_tls"));
        // string_view compares the characters, whereas two const char pointers would be compared
        // by address. The flag stays false for the first value and must be true for the second.
        EXPECT_EQ(configuracao_tls.gerenciado, std::string_view(valor) != "Não gerenciar");
    }
    aplica_configuracao_tls(antes);
}

TEST_F(RegrasConfiguracoesTest, AGuardedPercentageChangedAsksAMasterAdministratorAndRefusedReturnsToItsValue) {
    executa("UPDATE CAD_EMPRESA SET PERC_CUSTO_PRODUTO_ADMIN = 5 WHERE CADASTRO = 1");
    auto j = abre();
    Driver d(j.get());
    // Counted from here, so a request made while opening would not disturb the numbers.
    const int antes = pedidos_;
    resposta_ = false;
    digitaESai(d, QStringLiteral("edtperc_diferenca_custo_produto_administrador"), QStringLiteral("6"));
    EXPECT_EQ(pedidos_, antes + 1);
    // The master administrator was demanded while the question was open, and the next line shows
    // that the demand was withdrawn afterwards. Left raised, it would apply to later password
    // requests as well.
    EXPECT_TRUE(master_);
    EXPECT_FALSE(exige_administrador_master);
    // Only the first digit is compared, which is enough to tell the restored 5 from the refused 6
    // whatever decimals the field shows.
    EXPECT_EQ(d.texto(QStringLiteral("edtperc_diferenca_custo_produto_administrador")).left(1), QStringLiteral("5"));
    // 5.001 reads "5.00" as the stored 5 does: nothing asked.
    digitaESai(d, QStringLiteral("edtperc_diferenca_custo_produto_administrador"), QStringLiteral("5,001"));
    EXPECT_EQ(pedidos_, antes + 1);
    resposta_ = true;
    // Now the answer is yes, so the count goes up by one more and 7 stays in the field for the
    // save.
    digitaESai(d, QStringLiteral("edtperc_diferenca_custo_produto_administrador"), QStringLiteral("7"));
    EXPECT_EQ(pedidos_, antes + 2);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(coluna("PERC_CUSTO_PRODUTO_ADMIN").toDouble(), 7.0);
}

// A refused change puts back the value as it was stored, not its two-decimal text, and
// "Gravar" writes it as stored.
TEST_F(RegrasConfiguracoesTest, ARefusedGuardedPercentageKeepsItsStoredDecimals) {
    // Four decimals, more than the field shows. Had the refusal put back the displayed text, the
    // column would end as 5.43.
    executa("UPDATE CAD_EMPRESA SET PERC_CUSTO_PRODUTO_MASTER = 5.4321 WHERE CADASTRO = 1");
    auto j = abre();
    Driver d(j.get());
    resposta_ = false;
    digitaESai(d, QStringLiteral("edtperc_diferenca_custo_produto_master"), QStringLiteral("6"));
    // The save goes through with the field already edited and restored, which is when a rounded
    // text could reach the row.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_DOUBLE_EQ(coluna("PERC_CUSTO_PRODUTO_MASTER").toDouble(), 5.4321);
}

}  // namespace regras_configuracoes_teste
}  // namespace zx
