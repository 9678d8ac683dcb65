// Money accounts on a fresh installation: the type's tabs, the bank's layout fields, the boleto
// group by the company switches, the save checks, CPF/CNPJ and the lookup's narrowing.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDialog>
#include <QTabWidget>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

// Fixture for the money-account window. Cases open their own window and put the data in place
// beforehand: banks in SetUp(), accounts by direct insert and the company's boleto switches
// through boletos(), called before the window opens. The form is then driven by control name and
// the outcome read from focus, visibility, messages and the table.
class ContaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // The name is derived from the code, "BANCO 341" for 341, so a case can work out the name
        // it expects. 999 is left out on purpose and serves as the unknown bank.
        for (const char* b : {"85", "104", "237", "341", "756"}) {
            executa(std::string("INSERT INTO CAD_BANCO (CADASTRO, NOME, INATIVO) VALUES (") + b + ", 'BANCO " + b +
                    "', '1')");
        }
    }
    // Sets both switches on the company table. Of the pairs used here, "2" with "WINDOWS" is the
    // one that brings the boleto fields up.
    void boletos(const char* imprime, const char* opcao) {
        executa(std::string("UPDATE CAD_EMPRESA SET IMPRIME_BOLETO_BANCARIO = '") + imprime +
                "', OPCAO_BOLETO_BANCARIO = '" + opcao + "'");
        // The session is loaded again after the update, so that a window opened next works with
        // the new switches.
        carrega_dados_sessao();
    }
    // Page 1 is the bank page. This asks whether its tab is offered, not whether it is the current
    // page.
    static bool abaBanco(Driver& d) { return d.controle<QTabWidget>(QStringLiteral("pgcontas"))->isTabVisible(1); }
    // The wording shared by the mandatory-field checks; the label is the part that changes, as in
    // "Atenção Exclusão: Banco não informado...".
    static QString naoInformado(const QString& rotulo) {
        return QStringLiteral("Atenção Exclusão: ") + rotulo +
               QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    }
};

TEST_F(ContaTest, TheTypeShowsTheBankTabOrThePersonFields) {
    auto j = abre(QStringLiteral("frmcad_conta"));
    Driver d(j.get());
    // A fresh form starts as a current account, which is why the bank page is in front and the
    // bank field has the focus.
    EXPECT_EQ(d.texto(QStringLiteral("cbtipo_conta")), QStringLiteral("Conta Corrente"));
    EXPECT_EQ(d.controle<QTabWidget>(QStringLiteral("pgcontas"))->currentIndex(), 1);
    EXPECT_EQ(d.focado(), QStringLiteral("edtbanco"));
    struct Caso {
        int posicao;
        bool banco, pessoa;
    };
    // The same window goes through the types in turn. Position 0 comes back at the end to show
    // that the person fields, brought up by position 4, are hidden again.
    for (const Caso& c : {Caso{0, false, false}, Caso{1, false, false}, Caso{2, true, false}, Caso{3, true, false},
                          Caso{4, false, true}, Caso{0, false, false}}) {
        SCOPED_TRACE(c.posicao);
        test::escolhe(d, QStringLiteral("cbtipo_conta"), c.posicao);
        EXPECT_EQ(abaBanco(d), c.banco);
        // isVisibleTo() tells whether the field would show with the window, so the result does not
        // depend on the window being on screen.
        EXPECT_EQ(d.controle<QWidget>(QStringLiteral("edtpessoa"))->isVisibleTo(j.get()), c.pessoa);
        EXPECT_EQ(d.controle<QWidget>(QStringLiteral("edtnome_pessoa"))->isVisibleTo(j.get()), c.pessoa);
    }
}

TEST_F(ContaTest, TheBanksNumberGivesTheLayoutListAndTheAgreementAgency) {
    boletos("2", "WINDOWS");
    auto j = abre(QStringLiteral("frmcad_conta"));
    Driver d(j.get());
    struct Caso {
        const char* banco;
        QStringList layouts;  // empty: the list is hidden
        bool agencia;
    };
    // One window serves the whole list, so the order matters: 341 after 104 shows the layout list
    // being hidden again, and 999 after 237 does the same for the agreement agency.
    const Caso casos[] = {
        {"85", {QStringLiteral("VIACREDI"), QStringLiteral("CECRED")}, false},
        {"104", {QStringLiteral("SICOB"), QStringLiteral("SIGCB")}, false},
        {"341", {}, false},
        {"756", {}, true},
        {"237", {}, true},
        {"999", {}, false},  // no such bank: code and name emptied
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        d.digita(QStringLiteral("edtbanco"), QString::fromLatin1(c.banco));
        // Leaving the bank field triggers the lookup of the name and the change of layout.
        d.foca(QStringLiteral("edtagencia"));
        auto* lista = d.controle<QComboBox>(QStringLiteral("cbtipo_layout"));
        // Both sit in the boleto group: their own state, whether the group shows or not.
        EXPECT_EQ(!lista->isHidden(), !c.layouts.isEmpty());
        EXPECT_EQ(!d.controle<QWidget>(QStringLiteral("lbltipo_layout"))->isHidden(), !c.layouts.isEmpty());
        // The entries are compared just where the list is shown; for the other banks its content
        // is left unchecked.
        if (!c.layouts.isEmpty()) {
            QStringList itens;
            for (int i = 0; i < lista->count(); ++i) {
                itens << lista->itemText(i);
            }
            EXPECT_EQ(itens, c.layouts);
        }
        EXPECT_EQ(!d.controle<QWidget>(QStringLiteral("edtagencia_convenio_boleto"))->isHidden(), c.agencia);
        // Wrapped in QByteArray to compare the text; two plain char pointers would be compared by
        // address.
        const bool existe = QByteArray(c.banco) != "999";
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_banco")),
                  existe ? QStringLiteral("BANCO ") + QLatin1String(c.banco) : QString());
    }
}

TEST_F(ContaTest, TheBoletoGroupFollowsTheCompanySwitchesAndTheAccount) {
    // Account 3 issues boletos (GERA_BOLETO_BANCARIO '2') and account 4 does not ('1'). They
    // separate the account's say from the company's.
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, GERA_BOLETO_BANCARIO, BANCO) "
            "VALUES (1, 3, 'BOLETOS', 'Conta Corrente', '1', '2', 341)");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, GERA_BOLETO_BANCARIO) "
            "VALUES (1, 4, 'SEM BOLETOS', 'Conta Corrente', '1', '1')");
    // `caixa` is the check box that turns boletos on, `grupo` the group of fields under it.
    struct Caso {
        const char* imprime;
        const char* opcao;
        const char* conta;
        bool caixa, grupo;
    };
    // The company decides first: with "DOS" or "1" neither control shows, although account 3 asks
    // for boletos. With the switches on, the box shows for both accounts and the group for account
    // 3 alone.
    const Caso casos[] = {
        {"2", "WINDOWS", "3", true, true},
        {"2", "WINDOWS", "4", true, false},
        {"2", "DOS", "3", false, false},
        {"1", "WINDOWS", "3", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.imprime) + c.opcao + c.conta);
        // The switches change from case to case, so a new window is opened after them each time.
        boletos(c.imprime, c.opcao);
        auto j = abre(QStringLiteral("frmcad_conta"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.conta));
        d.foca(QStringLiteral("edtdescricao"));
        // "Alterar" being enabled confirms that a stored account was loaded and not a new one
        // started.
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_EQ(d.controle<QWidget>(QStringLiteral("cbgera_boleto_bancario"))->isVisibleTo(j.get()), c.caixa);
        EXPECT_EQ(d.controle<QWidget>(QStringLiteral("gbboleto"))->isVisibleTo(j.get()), c.grupo);
    }
}

// The boleto's day fields walk and look up as the code field does.
TEST_F(ContaTest, TheBoletoDayFieldsWalkWithF7AndF8AndLookUpWithF4) {
    boletos("2", "WINDOWS");
    // Both accounts issue boletos, so the day fields remain available when a key walks from one to
    // the other.
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, GERA_BOLETO_BANCARIO, BANCO) "
            "VALUES (1, 3, 'PRIMEIRA', 'Conta Corrente', '1', '2', 341)");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, GERA_BOLETO_BANCARIO, BANCO) "
            "VALUES (1, 4, 'SEGUNDA', 'Conta Corrente', '1', '2', 341)");
    for (const char* campo : {"edtdias_protesto_boleto", "edtdias_abatimento_boleto", "edtdias_desconto_boleto",
                              "edtdias_juros_boleto"}) {
        SCOPED_TRACE(campo);
        // Stands in for the lookup window and counts how often it is opened. Created anew for each
        // field, so the count expected after F4 is 1.
        test::TelaSubstituta consulta(QStringLiteral("frmcons_conta"));
        auto j = abre(QStringLiteral("frmcad_conta"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
        d.foca(QStringLiteral("edtdescricao"));
        auto* abas = d.controle<QTabWidget>(QStringLiteral("pgcontas"));
        QWidget* dias = d.achaControle(QString::fromLatin1(campo));
        // Finds the page that holds the field and brings it to the front, since a control on a
        // hidden page cannot take the focus.
        for (int i = 0; i < abas->count(); ++i) {
            if (abas->widget(i)->isAncestorOf(dias)) {
                abas->setCurrentIndex(i);
            }
        }
        // Focuses the field before each key, as walking loads another account and the focus may
        // have moved. The check makes sure the key goes to the field under test.
        const auto tecla = [&](int k) {
            d.foca(QString::fromLatin1(campo));
            ASSERT_EQ(d.focado().toStdString(), campo);
            d.tecla(k);
        };
        // F8 goes forward from account 3 to 4, F7 back to 3, and F4 opens the lookup.
        tecla(Qt::Key_F8);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")).toStdString(), "SEGUNDA");
        tecla(Qt::Key_F7);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")).toStdString(), "PRIMEIRA");
        tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // Joined into one string so that a failure prints the messages themselves.
        EXPECT_EQ(test::mensagens().join(QLatin1Char('\n')).toStdString(), "");
    }
}

TEST_F(ContaTest, AlterarGoesToTheBankOrToTheDescriptionByType) {
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO) VALUES (1, 3, 'CONTA', "
            "'Conta Corrente', '1')");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO) VALUES (1, 5, 'ADIANT', "
            "'Adiantamento', '1')");
    // Account 3 is a current account and starts editing at the bank; account 5 is an
    // "Adiantamento", has no bank page and starts at the description.
    for (const auto& [conta, foco] : {std::pair{"3", "edtbanco"}, std::pair{"5", "edtdescricao"}}) {
        SCOPED_TRACE(conta);
        auto j = abre(QStringLiteral("frmcad_conta"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(conta));
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(d.focado(), QString::fromLatin1(foco));
        // The comparison is the expected value: the person fields show for account 5 and stay
        // hidden for account 3.
        EXPECT_EQ(d.controle<QWidget>(QStringLiteral("edtpessoa"))->isVisibleTo(j.get()), QByteArray(conta) == "5");
    }
}

// Walks a current account through its checks on a single form: the bank fields in order, the
// description, the remittance folder, then the CPF. The refusals leave the typed values in place,
// so each save gets one step further.
TEST_F(ContaTest, ABankAccountIsCheckedInOrderThenItsFolderAndSavedWithThePersonKind) {
    boletos("2", "WINDOWS");
    // A real folder, removed when the case ends. The path with "/nao_existe" added is not created,
    // and so fails the folder check.
    QTemporaryDir pasta;
    auto j = abre(QStringLiteral("frmcad_conta"));
    Driver d(j.get());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{naoInformado(QStringLiteral("Banco"))});
    EXPECT_EQ(d.focado(), QStringLiteral("edtbanco"));
    // `proximo` is the label that the save complains about once `campo` is filled. After the bank
    // is typed, for instance, the message names "Agência da Conta Bancária".
    const struct {
        const char* campo;
        const char* valor;
        const char* proximo;
    } passos[] = {{"edtbanco", "341", "Agência da Conta Bancária"},
                  {"edtagencia", "1234", "Dígito da Agência Bancária"},
                  {"edtdigito_agencia", "5", "Número da Conta Bancária"},
                  {"edtnumero_conta", "99887", "Dígito da Conta Bancária"},
                  {"edtdigito_numero_conta", "1", "Descrição da Conta"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.campo);
        d.digita(QString::fromLatin1(p.campo), QString::fromLatin1(p.valor));
        d.clica(QStringLiteral("btngravar"));
        // One message per save: checking stops at the first missing field. The label goes through
        // fromUtf8() because it has accents; the field names and values are plain ASCII.
        EXPECT_EQ(test::mensagens(), QStringList{naoInformado(QString::fromUtf8(p.proximo))});
    }
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("banco itau"));
    d.controle<QTabWidget>(QStringLiteral("pgcontas"))->setCurrentIndex(1);
    // Ticking the box opens the boleto group, and with it the folder becomes mandatory.
    d.clica(QStringLiteral("cbgera_boleto_bancario"));
    EXPECT_TRUE(d.controle<QWidget>(QStringLiteral("gbboleto"))->isVisibleTo(j.get()));
    d.digita(QStringLiteral("edtdiretorio_boleto"), pasta.path() + QStringLiteral("/nao_existe"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Diretório do Arquivo de Remessa dos Boletos não Informado ou "
                                         "Inexistente. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdiretorio_boleto"));
    // None of the refused saves so far left a row behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_CONTA")), QStringList{QStringLiteral("0")});

    // CPF and CNPJ are formatted and give the person kind; a wrong one keeps the field.
    d.digita(QStringLiteral("edtcnpj_cpf_boleto"), QStringLiteral("11144477736"));
    d.foca(QStringLiteral("edtendereco_boleto"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf_boleto"));
    // The check digits of 111444777 are 3 and 5: the weighted sums 162 and 204 leave 8 and 6 when
    // divided by 11, and 11 minus these gives 3 and 5. The number ending in 36 was therefore
    // refused, and this one is accepted and masked.
    d.digita(QStringLiteral("edtcnpj_cpf_boleto"), QStringLiteral("11144477735"));
    d.foca(QStringLiteral("edtendereco_boleto"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_cpf_boleto")), QStringLiteral("111.444.777-35"));
    d.digita(QStringLiteral("edtdiretorio_boleto"), pasta.path());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Shows what the form adds to the typed data: the description in capitals, "Fisica" worked out
    // from the CPF, and the product code, variation and document type, which were not typed at
    // all.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, TIPO_CONTA, BANCO, CNPJ_CPF_BOLETO, TIPO_PESSOA_BOLETO, "
                                    "DIRETORIO_BOLETO, CODIGO_PRODUTO_BOLETO, VARIACAO_BOLETO, TIPO_DOCUMENTO_BOLETO, "
                                    "GERA_BOLETO_BANCARIO FROM CAD_CONTA")),
              QStringList{QStringLiteral("BANCO ITAU|Conta Corrente|341|111.444.777-35|Fisica|") + pasta.path() +
                          QStringLiteral("|0014|019|DUPLICATA MERCANTIL|2")});

    // A CNPJ on a safe: no bank checks, the folder left as it was.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("cofre"));
    // Position 1 is "Cofre". The save left an empty form, and with this type the blank bank fields
    // are not asked for.
    test::escolhe(d, QStringLiteral("cbtipo_conta"), 1);
    EXPECT_FALSE(abaBanco(d));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, TIPO_CONTA FROM CAD_CONTA ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("BANCO ITAU|Conta Corrente"), QStringLiteral("COFRE|Cofre")}));
}

TEST_F(ContaTest, ACnpjIsFormattedAndGivesJuridica) {
    boletos("2", "WINDOWS");
    auto j = abre(QStringLiteral("frmcad_conta"));
    Driver d(j.get());
    // Position 0 takes the bank page away, so the save below needs no bank, yet the boleto group
    // can still be turned on.
    test::escolhe(d, QStringLiteral("cbtipo_conta"), 0);
    d.clica(QStringLiteral("cbgera_boleto_bancario"));
    // Fourteen digits are taken as a CNPJ. The check digits of 112223330001 are 8 and 1, so the
    // number passes and gets the 00.000.000/0000-00 mask.
    d.digita(QStringLiteral("edtcnpj_cpf_boleto"), QStringLiteral("11222333000181"));
    d.foca(QStringLiteral("edtendereco_boleto"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_cpf_boleto")), QStringLiteral("11.222.333/0001-81"));
    // Enter in the fine goes to "Inativo", past the rest of the group.
    d.foca(QStringLiteral("edtpercentual_multa_boleto"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("cbinativo"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("caixa"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The number is stored with its mask, and the kind of person follows from its being a CNPJ.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CNPJ_CPF_BOLETO, TIPO_PESSOA_BOLETO FROM CAD_CONTA")),
              QStringList{QStringLiteral("11.222.333/0001-81|Juridica")});
}

TEST_F(ContaTest, ATypedCodeAboveTheTablesHighestTakesTheGenerator) {
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', 'FILIAL', '1')");
    // Account 10 belongs to company 2 while the cases save in company 1. The highest code is thus
    // taken over the whole table, not per company.
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO) "
            "VALUES (2, 10, 'DA FILIAL', 'Caixa', '1')");
    // 5 is not above 10 and is kept. 11 is above it, so the generator's value replaces it; that
    // value is 1, because saving 5 did not draw from the generator.
    for (const auto& [digitado, gravado] : {std::pair{"5", "5"}, std::pair{"11", "1"}}) {
        SCOPED_TRACE(digitado);
        auto j = abre(QStringLiteral("frmcad_conta"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(digitado));
        d.foca(QStringLiteral("edtdescricao"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("CAIXA ") + QLatin1String(digitado));
        test::escolhe(d, QStringLiteral("cbtipo_conta"), 0);
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        // The description carries the typed number, so the row can be found even when it was saved
        // under another code.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = 1 AND DESCRICAO = 'CAIXA %1'")
                             .arg(QLatin1String(digitado))),
                  QStringList{QString::fromLatin1(gravado)});
    }
}

TEST_F(ContaTest, TheLookupNarrowsByPersonMarkerAndKnownFragmentsOnly) {
    // The four accounts differ in what the filters look at: person (none, 7, 8, none), type, and
    // whether boletos are issued, which is true of account 4 alone.
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, PESSOA, GERA_BOLETO_BANCARIO) "
            "VALUES (1, 1, 'CAIXA', 'Caixa', '1', NULL, '1')");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, PESSOA, GERA_BOLETO_BANCARIO) "
            "VALUES (1, 2, 'ADIANT 7', 'Adiantamento', '1', 7, '1')");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, PESSOA, GERA_BOLETO_BANCARIO) "
            "VALUES (1, 3, 'ADIANT 8', 'Adiantamento', '1', 8, '1')");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, INATIVO, PESSOA, GERA_BOLETO_BANCARIO) "
            "VALUES (1, 4, 'BANCO', 'Conta Corrente', '1', NULL, '2')");
    struct Caso {
        const char* filtro;
        int cliente;
        const char* codigos;
    };
    // With person 7 the list loses account 3, which belongs to person 8, but keeps accounts 1 and
    // 4, which have no person. Fragment and person add up: "Adiantamento" with 7 leaves account 2.
    // A text that is not one of the known fragments lists nothing.
    const Caso casos[] = {
        {"", 0, "2,3,4,1"},  // by description: ADIANT 7, ADIANT 8, BANCO, CAIXA
        {"", 7, "2,4,1"},
        {"GERA BOLETO BANCARIO", 0, "4"},
        {" AND GERA_BOLETO_BANCARIO = '2'", 0, "4"},  // as the boleto printing passes it
        {"  AND TIPO_CONTA = 'Adiantamento' ", 7, "2"},
        {"  AND TIPO_CONTA <> 'Adiantamento' ", 0, "4,1"},
        {" AND 1 = 1) OR (1 = 1", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        // The lookup reads both globals when it opens, so they are set first.
        filtro_relatorio = QString::fromLatin1(c.filtro);
        cliente_selecionado = c.cliente;
        texto_retorno.clear();
        auto j = abre(QStringLiteral("frmcons_conta"));
        Driver d(j.get());
        // The unknown fragment gives an empty list without a message.
        EXPECT_EQ(test::mensagens(), QStringList());
        QStringList codigos;
        for (const QString& l : test::linhasGrade(j.get())) {
            codigos << l.section(QLatin1Char('|'), 0, 0);
        }
        // Compared unsorted, so the order by description is checked along with the selection.
        EXPECT_EQ(codigos.join(QLatin1Char(',')), QLatin1String(c.codigos));
        // Leaving the lookup clears the filter, so the next one opened does not inherit it.
        d.clica(QStringLiteral("btnSair"));
        EXPECT_EQ(filtro_relatorio, QString());
    }
    // The person marker is a global too; 0 means no narrowing by person for the tests that follow.
    cliente_selecionado = 0;
}

}  // namespace
}  // namespace zx
