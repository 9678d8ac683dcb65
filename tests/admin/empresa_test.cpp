// The company registration: required fields, identity numbers and the row hash, checked
// against a digest the test computes itself from the stored row.

#include "admin/empresa_teste.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;
using test::EmpresaTest;

// Drives the company window and checks with SQL what a save, a refusal or a delete left in the
// tables. Most tests make the row savable with preparaEmpresa, open company 1 for change with
// alteraEmpresa1 and work it through d_; the others open their own window with their own Driver.
// Reading test::mensagens() also empties it, so a check covers the steps since the last reading,
// and a bare call discards what came before. The expected signature is computed from the stored
// row, so it has to be taken after the save.
TEST_F(EmpresaTest, TheInstallationsFirstCompanyIsSignedInTheFormTheWindowChecks) {
    // No window has been opened yet: the row already carries its signature as the fixture found
    // it, the digest followed by "|17".
    EXPECT_EQ(hashGravado(1), digesto(1) + QStringLiteral("|17"));
}

// Three saves on the same row, and their order matters: the first leaves a valid signature, the
// second must reproduce it, and the third meets a row altered behind the window's back.
TEST_F(EmpresaTest, AValidHashIsSignedAgainATamperedRowKeepsItsHash) {
    preparaEmpresa();
    {
        // The window lives in this block, so it is gone before the row is read and the next one is
        // opened.
        auto j = alteraEmpresa1();
        d_->digita(QStringLiteral("edtfantasia"), QStringLiteral("loja nova"));
        d_->clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT FANTASIA FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("LOJA NOVA")});
    EXPECT_EQ(hashGravado(1), digesto(1) + QStringLiteral("|17"));

    // A change outside the 17 columns re-signs with the same hash.
    const QString antes = hashGravado(1);
    {
        auto j = alteraEmpresa1();
        d_->digita(QStringLiteral("edtemail_contabilidade"),
                   QStringLiteral("contador@exemplo.com"));
        d_->clica(QStringLiteral("btngravar"));
    }
    // The e-mail was changed, yet the digest does not move, because that column takes no part in
    // it.
    EXPECT_EQ(hashGravado(1), antes);

    // Changed outside the system: the hash is left alone.
    executa("UPDATE CAD_EMPRESA SET NOME = 'ADULTERADA' WHERE CADASTRO = 1");
    {
        auto j = alteraEmpresa1();
        d_->digita(QStringLiteral("edtfantasia"), QStringLiteral("outra"));
        d_->clica(QStringLiteral("btngravar"));
    }
    // The save itself is not refused on a tampered row; the new trade name is stored and the
    // signature alone stays behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT FANTASIA FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("OUTRA")});
    EXPECT_EQ(hashGravado(1), antes);
    // Together with the line above: the kept signature no longer matches the row, so the save has
    // not covered up the outside change.
    EXPECT_NE(hashGravado(1), digesto(1) + QStringLiteral("|17"));
}

TEST_F(EmpresaTest, ANewCompanyIsSignedWithItsFinalCode) {
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa"));
    Driver d(j.get());
    // This code is a forecast. If it shows 5 and another station then draws 5 from the generator,
    // the save has to store the company as 6.
    const int mostrado = d.texto(QStringLiteral("edtcadastro")).toInt();
    preencheNovaEmpresa(d, QStringLiteral("filial centro"));
    d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11222333000181"));
    // Leaves the number's field before the save.
    d.foca(QStringLiteral("edtnome"));
    // Another workstation takes the peeked code meanwhile.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_EMPRESA, 1) FROM RDB$DATABASE"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Looked up by name, since the code on screen is not the one the row receives.
    const QStringList nova =
        linhas(QStringLiteral("SELECT CADASTRO, CNPJ_CPF FROM CAD_EMPRESA WHERE NOME = 'FILIAL'"));
    // Has to be an ASSERT: nova[0] on an empty list would be out of range.
    ASSERT_EQ(nova.size(), 1);
    EXPECT_EQ(nova[0], QStringLiteral("%1|11.222.333/0001-81").arg(mostrado + 1));
    // Computed from the row under the code it finally took, not the one first shown.
    EXPECT_EQ(hashGravado(mostrado + 1), digesto(mostrado + 1) + QStringLiteral("|17"));
}

// The company's state follows its city into the row and the login state; its own state
// registration is checked against that state where it is typed and at the save, naming whose it is.
TEST_F(EmpresaTest, TheCitysStateIsWrittenAndTheStateRegistrationChecked) {
    preparaEmpresa();
    // The state is emptied so that the SP found after the save can come from nowhere but the city.
    executa("UPDATE CAD_EMPRESA SET ESTADO = NULL, INSCRICAO_ESTADUAL = NULL WHERE CADASTRO = 1");
    executa("UPDATE CAD_CIDADE SET ESTADO = 'SP' WHERE CADASTRO = " + cidade_.toStdString());
    const QString recusa =
        QStringLiteral("Atenção: Inscrição Estadual da Empresa 110042490115 Inválida para o Estado SP. Verifique...");
    {
        auto j = alteraEmpresa1();
        // For SP the last digit is a check digit: the first eleven digits, weighted 3, 2, 10, 9,
        // 8, 7, 6, 5, 4, 3, 2, add up to 125, which leaves 4 when divided by 11. The number ending
        // in 114 is therefore valid and this one, ending in 115, is not.
        d_->digita(QStringLiteral("edtinscricao_estadual"), QStringLiteral("110042490115"));
        // Moving to another field is what sets off the first check; the click on save below sets
        // off the second.
        d_->foca(QStringLiteral("edtnome"));
        EXPECT_EQ(test::mensagens(), QStringList{recusa});
        d_->clica(QStringLiteral("btngravar"));
        // The first refusal was already read, so this single message comes from the save.
        EXPECT_EQ(test::mensagens(), QStringList{recusa});
        // COALESCE turns the NULL into an empty text, which shows that the refused number was not
        // written.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(INSCRICAO_ESTADUAL, '') FROM CAD_EMPRESA WHERE CADASTRO = 1")),
                  QStringList{QString()});
        d_->digita(QStringLiteral("edtinscricao_estadual"), QStringLiteral("110042490114"));
        d_->foca(QStringLiteral("edtnome"));
        d_->clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESTADO, INSCRICAO_ESTADUAL FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("SP|110042490114")});
    // The login state is refreshed by the save itself; the test does not load the session again.
    EXPECT_EQ(dm->qryempresa.fieldByName("ESTADO").asString(), QStringLiteral("SP"));
}

// The keys, pressed on their controls: the lookups, registrations and history they open,
// previous and next company, and F10 saving.
TEST_F(EmpresaTest, TheKeysWorkOnTheControlsTheyBelongTo) {
    preparaEmpresa();
    // A second company gives F8 somewhere to go further down.
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA) VALUES (2, 'SEGUNDA', 'SEGUNDA')");
    auto j = alteraEmpresa1();
    // The cities' lookups act while the row is open for change.
    test::confereTeclasAbremTelas(
        *d_, {{"edtcidade", Qt::Key_F4, "frmcons_cidade"},
              {"edtcidade", Qt::Key_F3, "frmcad_cidade"},
              {"edtcidade_contabilidade", Qt::Key_F4, "frmcons_cidade"},
              {"edtcidade_contabilidade", Qt::Key_F3, "frmcad_cidade"},
              {"edtnome", Qt::Key_H, "frmcons_historico_sistema", Qt::ControlModifier},
              {"edtnome", Qt::Key_F2, "frmcons_produto_individual"}});
    // Drops whatever the opened windows reported, so the check after F10 sees the save's messages
    // alone.
    test::mensagens();
    d_->digita(QStringLiteral("edtfantasia"), QStringLiteral("pelo teclado"));
    d_->tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT FANTASIA FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("PELO TECLADO")});
    // Tried after F10 has saved, when the row is no longer being changed.
    test::confereTeclasAbremTelas(*d_, {{"edtcadastro", Qt::Key_F4, "frmcons_empresa"},
                                        {"edtnome", Qt::Key_F4, "frmcons_empresa"}});
    test::mensagens();

    // F8 and F7 in the code and in the name walk the companies.
    struct Caso {
        const char* campo;
        int tecla;
        const char* codigo;
    };
    // Puts company 1 on screen as the starting point of the walk below.
    d_->digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d_->foca(QStringLiteral("edtnome"));
    // The cases form a chain, with one starting where the last ended: 1 to 2 with F8 and back to 1
    // with F7, first from the name, then from the code.
    for (const Caso& c :
         {Caso{"edtnome", Qt::Key_F8, "2"}, Caso{"edtnome", Qt::Key_F7, "1"},
          Caso{"edtcadastro", Qt::Key_F8, "2"}, Caso{"edtcadastro", Qt::Key_F7, "1"}}) {
        SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.tecla));
        d_->foca(QString::fromLatin1(c.campo));
        d_->tecla(c.tecla);
        EXPECT_EQ(d_->texto(QStringLiteral("edtcadastro")), QString::fromLatin1(c.codigo));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(EmpresaTest, IdentityNumbersAreFormattedOrRefusedWithNothingWritten) {
    preparaEmpresa();
    struct Caso {
        QString campo, coluna, digitado, gravado;  // gravado empty: refused
    };
    // Digits alone or already punctuated end in the same stored form. For 111444777 the weights 10
    // down to 2 give 162, remainder 8, so the first check digit is 11 - 8 = 3; the second comes
    // out as 5, hence 35 passes and 36 is refused. A valid CNPJ is still refused in the two fields
    // that take a CPF.
    const Caso casos[] = {
        {"edtcnpj_cpf", "CNPJ_CPF", "11144477735", "111.444.777-35"},
        {"edtcnpj_cpf", "CNPJ_CPF", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"edtcnpj_cpf", "CNPJ_CPF", "11222333000182", ""},
        {"edtcpf_responsavel", "CPF_RESPONSAVEL", "11144477735", "111.444.777-35"},
        {"edtcpf_responsavel", "CPF_RESPONSAVEL", "11144477736", ""},
        {"edtcpf_responsavel", "CPF_RESPONSAVEL", "11222333000181", ""},
        {"edtcpf_contabilista", "CPF_CONTABILISTA", "11222333000181", ""},
        {"edtcnpj_contabilidade", "CNPJ_CONTABILIDADE", "11222333000181", "11.222.333/0001-81"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.campo + QLatin1Char(' ') + c.digitado).toStdString());
        // Emptied before each case, so a value stored by the previous one cannot pass for this
        // one's result and a refusal can be recognised by the NULL.
        executa(
            ("UPDATE CAD_EMPRESA SET " + c.coluna + " = NULL WHERE CADASTRO = 1").toStdString());
        auto j = alteraEmpresa1();
        d_->digita(c.campo, c.digitado);
        // The field is not left beforehand, so the number must be dealt with even when the click
        // on save comes straight after typing.
        d_->clica(QStringLiteral("btngravar"));
        const QStringList m = test::mensagens();
        if (c.gravado.isEmpty()) {
            EXPECT_EQ(m, QStringList{
                             QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
            // A refused save leaves the window open with what was typed.
            EXPECT_TRUE(j->isVisible());
        } else {
            EXPECT_EQ(m, QStringList());
        }
        // linhas shows NULL as "<null>", which is what a refused number must leave.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT %1 FROM CAD_EMPRESA WHERE CADASTRO = 1").arg(c.coluna)),
            QStringList{c.gravado.isEmpty() ? QStringLiteral("<null>") : c.gravado});
    }
}

TEST_F(EmpresaTest, RequiredFieldsFollowTheEditedCompanysOwnSpedSwitch) {
    preparaEmpresa("2");
    struct Caso {
        // mensagem names the field still missing after campo is filled, not campo itself: with the
        // accountant's name typed, the save stops at the CPF. The last case types the postcode's
        // punctuation without a digit, which counts as empty, so the same field is reported again.
        QString campo, valor, mensagem;
    };
    // In order: each case fills the field the one before stopped at.
    const Caso casos[] = {
        {"edtnome_contabilista", "maria", "CPF do Contabilista"},
        {"edtcpf_contabilista", "11144477735", "CRC do Contabilista"},
        {"edtcrc_contabilista", "SP-1", "CNPJ da Contabilidade"},
        {"edtcnpj_contabilidade", "11222333000181", "Endereço da Contabilidade"},
        {"edtendereco_contabilidade", "rua a", "Nº do Endereço da Contabilidade"},
        {"edtnumero_endereco_contabilidade", "10", "Bairro da Contabilidade"},
        {"edtbairro_contabilidade", "centro", "Cep da Contabilidade"},
        {"edtcep_contabilidade", "..-", "Cep da Contabilidade"},
    };
    // One window serves the whole sequence, because the fields filled by earlier cases must stay
    // filled.
    auto j = alteraEmpresa1();
    d_->clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: Nome do Contabilista não informado. "
                                         "Preencha o campo para poder salvar o registro...")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo.toStdString());
        d_->digita(c.campo, c.valor);
        d_->clica(QStringLiteral("btngravar"));
        EXPECT_EQ(
            test::mensagens(),
            QStringList{QStringLiteral("Atenção Exclusão: ") + c.mensagem +
                        QStringLiteral(
                            " não informado. Preencha o campo para poder salvar o registro...")});
    }
    // After nine refused saves, the first one and eight cases, not even the name that had been
    // accepted is in the table.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NOME_CONTABILISTA FROM CAD_EMPRESA WHERE CADASTRO = 1")),
        QStringList{QStringLiteral("<null>")});

    // Without SPED the accountant is not asked for.
    j.reset();
    // Changed while no window is open, so the next one reads the row with the switch at '1'. The
    // accountant's fields are still empty there, and the save goes through.
    executa("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '1' WHERE CADASTRO = 1");
    auto k = alteraEmpresa1();
    d_->digita(QStringLiteral("edtfantasia"), QStringLiteral("sem sped"));
    d_->clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT FANTASIA FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("SEM SPED")});
}

TEST_F(EmpresaTest, AConsultOnlyUserSeesEverythingReadOnly) {
    // Grants the first right and withholds the other two; done before the window opens, so that it
    // starts with these rights.
    direitos(QStringLiteral("frmcad_empresa"), true, false, false);
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnexcluir")));
    // A sample of entries, from the company's own data and from the accountant's.
    for (const char* campo : {"edtnome", "edtfantasia", "edtcnpj_cpf", "edtnome_contabilista"}) {
        EXPECT_TRUE(d.controle<QLineEdit>(QString::fromLatin1(campo))->isReadOnly()) << campo;
    }
}

TEST_F(EmpresaTest, DeletingACompanyDeletesItsStateRegistrations) {
    // Written straight into the table with a signature that matches nothing, which does not keep
    // the company from being deleted.
    executa(
        ("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, CIDADE, NOME_RESPONSAVEL, INATIVO, "
         "HASH_MD5) "
         "SELECT 55, 'EXTINTA', 'EXTINTA', " +
         cidade_.toStdString() + ", 'JOSE', '1', 'x' FROM RDB$DATABASE"));
    const QString estado = QStringLiteral("SP");
    // The registration below needs its state; UPDATE OR INSERT works whether or not SP is already
    // there.
    executa(
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('SP', 'SAO "
        "PAULO') "
        "MATCHING (ESTADO)");
    executa((
        "INSERT INTO CAD_IT_EMPRESA_INSCRICAO (EMPRESA, ESTADO, INSCRICAO_ESTADUAL) VALUES (55, '" +
        estado.toStdString() + "', '123')"));
    auto j = abreTelaAdmin(QStringLiteral("frmcad_empresa"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("55"));
    d.foca(QStringLiteral("edtnome"));
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir a Empresa|EXTINTA ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 55")),
              QStringList{"0"});
    // The registrations must go along with their company; rows left behind would belong to a code
    // that no longer exists.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_EMPRESA_INSCRICAO WHERE EMPRESA = 55")),
        QStringList{"0"});
}

// No NF-e goes out without the issuer's city and state: the main window's first show opens the
// company on its own row, ready to take them, until a city is saved.
TEST_F(EmpresaTest, TheFirstShowAsksACompanyWithoutACityForIt) {
    preparaEmpresa();
    executa("UPDATE CAD_EMPRESA SET CIDADE = NULL WHERE CADASTRO = 1");
    // Reloads the login state after the UPDATE, so that the main window sees a company without a
    // city.
    carrega_dados_sessao();
    test::mensagens();
    // Kept for the comparison at the end, where the login state must show this same name.
    const QString nome = linhas(QStringLiteral("SELECT NOME FROM CAD_CIDADE WHERE CADASTRO = ") + cidade_).value(0);
    {
        Tfrmmenu menu;
        // The global pointer refers to a local window, so it is cleared before the block ends and
        // destroys it.
        frmmenu = &menu;
        // Shows the menu, lets the function given here operate the window that opens, and returns
        // the names of the windows opened.
        const QStringList abertas = test::comJanelas([&] { menu.show(); },
                                                     {[&](Driver& d) {
                                                         EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")),
                                                                   QStringLiteral("1"));
                                                         EXPECT_EQ(d.focado(), QStringLiteral("edtcidade"));
                                                         d.digita(QStringLiteral("edtcidade"), cidade_);
                                                         // Tab leaves the field, so the typed city is taken
                                                         // in before the save.
                                                         d.tecla(Qt::Key_Tab);
                                                         d.clica(QStringLiteral("btngravar"));
                                                     }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_empresa")});
        frmmenu = nullptr;
    }
    // Kept in a variable because a second reading would come back empty, and the text is needed
    // both for the check and for its failure output.
    const QStringList vistas = test::mensagens();
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_TRUE(vistas.first().contains(QStringLiteral("A Cidade e o Estado da Empresa não foram Informados")))
        << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CIDADE FROM CAD_EMPRESA WHERE CADASTRO = 1")), QStringList{cidade_});
    // The login state holds the saved city and its name at once.
    EXPECT_EQ(dm->qryempresa.fieldByName("CIDADE").asString(), cidade_);
    EXPECT_EQ(dm->qryempresa.fieldByName("NOME_CIDADE").asString(), nome);

    // With its city the company is asked nothing.
    Tfrmmenu menu;
    frmmenu = &menu;
    // No function is given for a window this time: the empty list shows that the menu opened none.
    EXPECT_EQ(test::comJanelas([&] { menu.show(); }), QStringList());
    frmmenu = nullptr;
}

}  // namespace
}  // namespace zx
