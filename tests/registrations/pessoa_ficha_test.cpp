// "Imprimir" of the person registration: the record sheet through the report library, its
// preview saved as PDF naming the person; the loyalty card's term only with the company switch
// and a card; a code not stored gives the message and prints nothing.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

namespace zx::pessoa_ficha_teste {

using test::Driver;

// Clicks "Imprimir" for person 12 and compares the questions asked, the number of previews opened
// and the text of their PDFs. SetUp prepares the database link, the ini file and the person;
// imprime queues the answers, clicks and returns one text per preview, so an empty list means
// nothing was printed.
class FichaPessoaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        diretorio_programa.clear();
        const QString banco = QString::fromStdString(dm->Firebird.params().database);
        // The ini written below names this temporary folder as the server, so the test database is
        // linked into it as DADOS.FDB: whoever opens it through that folder reaches the same file
        // the inserts go to.
        ASSERT_TRUE(QFile::link(banco, dir.filePath(QStringLiteral("DADOS.FDB"))));
        QFile ini(dir.filePath(QStringLiteral("zentorix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(dir.path()).toUtf8());
        ini.close();
        qputenv("ZX_INI", ini.fileName().toLocal8Bit());
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, ENDERECO, NUMERO, BAIRRO, NOME_CIDADE, ESTADO, "
                "TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) "
                "VALUES (12, 'BEATRIZ FICHA', '111.444.777-35', 'RUA UM', 9, 'VILA', 'MARINGA', 'PR', '2', '1', '1', "
                "'1', '1', '1')");
    }
    void TearDown() override {
        // The variable belongs to the whole process and names a file inside dir, which goes away
        // with the fixture; left set, it would point later tests at a missing ini.
        qunsetenv("ZX_INI");
        CadastroTest::TearDown();
    }
    // "Imprimir" answered with `respostas`; every preview it opens is saved as PDF and its text
    // returned in order.
    QStringList imprime(Driver& d, std::initializer_list<bool> respostas) {
        // Queued before the click because the questions come up while the click is still running.
        // They are taken in order: {true, true} accepts the sheet and then the card's term.
        for (bool r : respostas) {
            test::messages().answers.push_back(r);
        }
        QStringList textos;
        int n = 0;
        const auto salva = [&](Driver& p) {
            // The counter gives each preview its own file, ficha1.pdf for the sheet and ficha2.pdf
            // for the card's term.
            const QString pdf = dir.filePath(QStringLiteral("ficha%1.pdf").arg(++n));
            static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
            textos << report::testing::pdfText(pdf);
        };
        test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {salva, salva});
        return textos;
    }
    QTemporaryDir dir;
};

TEST_F(FichaPessoaTest, TheSheetNamesThePersonAndTheCardTermNeedsTheSwitchAndACard) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("12"));
    d.foca(QStringLiteral("edtnome"));
    // Reading the messages also empties them, so the comparison after the print sees just what the
    // print itself said.
    test::mensagens();
    QStringList t = imprime(d, {true});
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja realmente imprimir a ficha de BEATRIZ FICHA?")});
    // An ASSERT, because t[0] below would index an empty list if no preview had opened.
    ASSERT_EQ(t.size(), 1);
    for (const char* e : {"FICHA DO CLIENTE", "BEATRIZ FICHA", "111.444.777-35", "RUA UM, 9 - VILA"}) {
        EXPECT_TRUE(t[0].contains(QString::fromUtf8(e))) << e;
    }
    EXPECT_EQ(codigo_registro_atual, 12);
    // "Não" prints nothing.
    EXPECT_EQ(imprime(d, {false}), QStringList());

    executa("UPDATE CAD_EMPRESA SET UTILIZA_CARTAO_FIDELIDADE = '2'");
    dm->qryempresa.refresh();
    executa("INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, INATIVO) VALUES (12, "
            "1, 445566, '1')");
    // The person on screen was loaded before the card was inserted; clearing and typing the code
    // again loads it together with the card.
    d.clica(QStringLiteral("btnlimpar"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("12"));
    d.foca(QStringLiteral("edtnome"));
    test::mensagens();
    t = imprime(d, {true, true});
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente imprimir a ficha de BEATRIZ FICHA?"),
                           QStringLiteral("Confirmação: Deseja imprimir o Termo do Cartão Fidelidade de BEATRIZ FICHA?")}));
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[1].contains(QStringLiteral("FICHA DO CARTÃO FIDELIDADE")));
}

TEST_F(FichaPessoaTest, ACodeNotStoredPrintsNothing) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    test::mensagens();
    // No code was typed and no answer is queued: the warning has to be the one message, with no
    // question before it.
    EXPECT_EQ(imprime(d, {}), QStringList());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Cadastro da Pessoa não Informado ou Inexistente. Verifique...")});
}

}  // namespace zx::pessoa_ficha_teste
