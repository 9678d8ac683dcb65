// The grade barcode generation: one row per size typed, in size order, with consecutive
// sequences and codes under the company's prefix; the limit judged for the whole click; two
// attachments generating at once never share a code.

#include "app/sessao.h"
#include "common/codigo_barras.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/cadastro_teste.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>


namespace zx {
namespace {

using test::Driver;

// Fills in the generation window as a user would, answers its question and reads the rows of
// CAD_IT_PRODUTO_CODIGO_BARRA back. Codes already in use are planted by SQL, since the next one
// follows from the highest stored under the company's prefix. The prefix has to be set and the
// session reloaded before the window opens. One test holds the company's lock from a second
// connection to show that two generations take turns, and the last ones replace the child windows
// to check the shortcut keys.
const QString kTela = QStringLiteral("frmmov_gera_codigo_barra");
const QString kConfirma =
    QStringLiteral("Confirmação: Desejas Realmente Gerar o Código de Barra do Produto ?");

// Product 5 is the one most tests generate for; product 6 mainly holds codes that are already
// taken, so that the count is seen to run across products.
class GeraCodigoBarraTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) "
            "VALUES (1, 5, 'TENIS', 'UN', '1')");
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) "
            "VALUES (1, 6, 'SAPATO', 'UN', '1')");
        prefixo("789123456");
        test::mensagens();
    }
    // The text goes into the SQL without quotes, so it must be digits only. The reload makes
    // windows opened afterwards work with the new prefix.
    void prefixo(const char* p) {
        executa(std::string("UPDATE CAD_EMPRESA SET PREFIXO_CODIGO_BARRA_EAN13 = ") + p +
                " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // Plants a code as already in use, with no reference, size or colour.
    void guarda(int produto, int seq, const std::string& codigo) {
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES "
            "(1, " +
            std::to_string(produto) + ", " + std::to_string(seq) + ", '" + codigo + "')");
    }
    // Product, reference, colour and sizes typed; "Gerar" answered `sim`.
    void gera(Driver& d, const QString& produto,
              const std::vector<std::pair<int, QString>>& tamanhos, bool sim = true) {
        d.digita(QStringLiteral("edtproduto"), produto);
        d.digita(QStringLiteral("edtreferencia"), QStringLiteral("R10"));
        d.digita(QStringLiteral("edtcor"), QStringLiteral("AZUL"));
        // Pairs of field number and text, so a test can leave gaps between sizes. The numbers
        // carry no leading zero here: edttamanho1 to edttamanho16.
        for (const auto& [campo, texto] : tamanhos) {
            d.digita(QStringLiteral("edttamanho%1").arg(campo), texto);
        }
        // Has to be set before the click, as the question opens during it.
        test::messages().answers = {sim};
        d.clica(QStringLiteral("btngerar"));
    }
};

// Enter in an empty size between the first and the last ends the sizes at "Gerar"; elsewhere it
// moves on.
TEST_F(GeraCodigoBarraTest, EnterInAnEmptyMiddleSizeGoesToGerar) {
    auto j = abre(kTela);
    Driver d(j.get());
    const struct {
        const char* campo;
        const char* texto;
        const char* destino;
    } casos[] = {
        {"edttamanho1", "", "edttamanho2"},
        {"edttamanho2", "", "btngerar"},
        {"edttamanho15", "", "btngerar"},
        {"edttamanho15", "44", "edttamanho16"},
        {"edtcor", "", "edttamanho1"},
    };
    // All cases share one window, so what an earlier one typed is still there.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " '" + c.texto + "'");
        // Empties the field whatever an earlier case left in it; an empty text in the table then
        // means a field that really is empty.
        d.controle<QLineEdit>(QString::fromLatin1(c.campo))->clear();
        if (*c.texto) {
            d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
        }
        // A case without text types nothing, so the focus has to be put on the field before Enter.
        d.foca(QString::fromLatin1(c.campo));
        d.tecla(Qt::Key_Return);
        // Slot 1 is the first and moves on even when empty, while the empty slots 2 and 15 end the
        // list. With 44 typed, slot 15 moves on to 16.
        EXPECT_EQ(d.focado(), QLatin1String(c.destino));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(GeraCodigoBarraTest, SizesGiveOneRowEachInFieldOrder) {
    guarda(5, 4, "1111111111116");  // the product's own earlier row: SEQ goes on from it
    auto j = abre(kTela);
    Driver d(j.get());
    // Slots 1, 3 and 16 are filled and the gaps leave no hole: SEQ runs 5, 6, 7 and the codes 001,
    // 002, 003. The earlier row has another prefix, so it moves SEQ on but not the code.
    gera(d, QStringLiteral("5"),
         {{1, QStringLiteral("P")}, {3, QStringLiteral(" M ")}, {16, QStringLiteral("GG")}});
    EXPECT_EQ(test::mensagens(), QStringList{kConfirma});
    // SEQ > 4 leaves the planted row out. The size " M " is expected with its spaces, stored as
    // typed.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT SEQ, CODIGO_BARRA, REFERENCIA, TAMANHO, COR, ESTOQUE FROM "
                  "CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 5 AND SEQ > 4 ORDER BY SEQ")),
              (QStringList{QStringLiteral("5|7891234560018|R10|P|AZUL|0"),
                           QStringLiteral("6|7891234560025|R10| M |AZUL|0"),
                           QStringLiteral("7|7891234560032|R10|GG|AZUL|0")}));
    // After a successful generation the form is empty again.
    EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QString());
}

// A code is the prefix in nine digits, a sequence in three and the check digit. For 789123456 and
// 001 the weighted sum is 7+24+9+3+2+9+4+15+6+0+0+3 = 82, and 8 more reach 90, hence
// 7891234560018.
struct CasoCodigo {
    const char* prefixo;
    const char* ultimo;  // highest code in use, empty: none
    const char* proximo;
};
// Check digits worked by hand: weights 1,3,1,3... from the left.
const CasoCodigo kCodigos[] = {
    {"789123456", "7891234560414", "7891234560421"},
    {"789123456", "", "7891234560018"},
    {"400638133", "4006381330992", "4006381331005"},  // sequence 100 after 099
    {"12345", "0000123450010", "0000123450027"},      // a short prefix padded with zeros
};

TEST_F(GeraCodigoBarraTest, NextCodeFollowsTheHighestSequenceOfThePrefix) {
    for (const CasoCodigo& c : kCodigos) {
        SCOPED_TRACE(std::string(c.prefixo) + " " + c.ultimo);
        // Codes of the previous case would otherwise still be counted.
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        prefixo(c.prefixo);
        // With no code stored under the prefix, the sequence begins at 001.
        if (*c.ultimo) {
            // Stored for product 6 while the window generates for 5: the sequence belongs to the
            // prefix, not to the product.
            guarda(6, 1, c.ultimo);
        }
        auto j = abre(kTela);
        Driver d(j.get());
        gera(d, QStringLiteral("5"), {{1, QStringLiteral("U")}});
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 5")),
                  QStringList{QString::fromLatin1(c.proximo)});
        // Also passes the expected code through the program's own validation, so a slip in the
        // table would show up here.
        EXPECT_TRUE(valida_digito_codigo_barra(QString::fromLatin1(c.proximo)));
    }
}

TEST_F(GeraCodigoBarraTest, TheLimitRefusesTheWholeClick) {
    guarda(6, 1, "7891234569981");  // 998 used: one code left, three asked
    auto j = abre(kTela);
    Driver d(j.get());
    // Sequence 999 is still free and would do for P alone, but three codes are needed.
    gera(d, QStringLiteral("5"),
         {{1, QStringLiteral("P")}, {2, QStringLiteral("M")}, {3, QStringLiteral("G")}});
    // The limit is judged after the question has been answered, so both messages appear.
    EXPECT_EQ(
        test::mensagens(),
        (QStringList{kConfirma,
                     QStringLiteral("Atenção: O Sistema Atingiu o Limite Máximo de 999 Códigos de "
                                    "Barra do Prefixo 789123456\nImpossível Gerar o Código de "
                                    "Barra. Verifique...")}));
    // Zero rows, not one: the last free code must not be spent on the first size.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 5")),
              QStringList{QStringLiteral("0")});
    // What was typed stays for another try.
    EXPECT_EQ(d.texto(QStringLiteral("edttamanho3")), QStringLiteral("G"));
}

// One refusal: what is typed in the four fields, the message expected and the field that gets the
// focus.
struct CasoFalta {
    const char* produto;
    const char* referencia;
    const char* cor;
    const char* tamanho;
    const char* mensagem;
    const char* foco;
};
// Each row spoils one field and keeps the others filled, so the message can only come from that
// field. A single space counts as blank, and 99 is a product that does not exist.
const CasoFalta kFaltas[] = {
    {"99", "R", "C", "P",
     "Produto não Informado ou Inexistente. Preencha o Campo para Continuar...", "edtproduto"},
    {"5", " ", "C", "P", "Referência do Produto não Informado. Preencha o Campo para Continuar...",
     "edtreferencia"},
    {"5", "R", " ", "P", "Cor do Produto não Informado. Preencha o Campo para Continuar...",
     "edtcor"},
    {"5", "R", "C", " ", "Tamanho do Produto não Informado. Preencha o Campo para Continuar...",
     "edttamanho1"},
};

TEST_F(GeraCodigoBarraTest, MissingFieldsAreRefused) {
    for (const CasoFalta& c : kFaltas) {
        SCOPED_TRACE(c.mensagem);
        // A new window for each case, so nothing typed before can satisfy a check.
        auto j = abre(kTela);
        Driver d(j.get());
        d.digita(QStringLiteral("edtproduto"), QString::fromLatin1(c.produto));
        d.digita(QStringLiteral("edtreferencia"), QString::fromLatin1(c.referencia));
        d.digita(QStringLiteral("edtcor"), QString::fromLatin1(c.cor));
        d.digita(QStringLiteral("edttamanho1"), QString::fromLatin1(c.tamanho));
        // Drops whatever the typing showed; only the messages of the click are compared.
        test::mensagens();
        // No answer is scripted, since the refusal comes before the question.
        d.clica(QStringLiteral("btngerar"));
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA")),
              QStringList{QStringLiteral("0")});
}

// Another attachment in the middle of generating (holding the company's lock, its code
// written but not committed): this window waits and, once that commits, goes on after it.
TEST_F(GeraCodigoBarraTest, TwoAttachmentsGeneratingAtOnceGetDifferentCodes) {
    // A second connection to the same database, with its own transaction, plays the other user.
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction tx(outra);
    tx.start();
    {
        // WITH LOCK takes the lock on the company's row as the row is fetched, and it is held
        // until the transaction ends.
        db::Statement trava(outra, "SELECT CADASTRO FROM CAD_EMPRESA WHERE CADASTRO = 1 WITH LOCK",
                            &tx);
        trava.execute();
        // Fetches to the end, since executing alone need not have locked the row yet.
        while (trava.next()) {
        }
        // The table is empty at this point, so this is sequence 001. It stays invisible to the
        // window until the commit.
        const QString codigo = gera_codigo_barra_ean13_interno(outra, 1);
        db::Statement insere(
            outra,
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 6, 1, :C)",
            &tx);
        insere.param("C") = codigo;
        insere.execute();
    }
    auto j = abre(kTela);
    Driver d(j.get());
    // The other attachment commits once this one is seen waiting for the company's lock.
    test::EsperaAlheia espera(outra, tx, {"CAD_EMPRESA", "WITH LOCK"});
    // This call blocks inside the click until the lock is released, so the commit cannot be a
    // later line of this test; espera does it in the meantime.
    gera(d, QStringLiteral("5"), {{1, QStringLiteral("P")}});
    // Has to finish before the rows are read, so that the other attachment's code is committed and
    // can be counted.
    espera.termina();
    // Different codes alone would not prove much: they would also come out if the two had simply
    // run one after the other.
    EXPECT_TRUE(espera.viuEspera()) << "the window never waited for the company's lock";
    // Two rows and two distinct codes, one from each attachment.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT COUNT(DISTINCT CODIGO_BARRA), COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA")),
        QStringList{QStringLiteral("2|2")});
    // Sequence 002. The highest code must be read after the wait; read before it, 001 would have
    // come out again.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 5")),
              QStringList{QStringLiteral("7891234560025")});
}

}  // namespace
}  // namespace zx

namespace zx {
namespace {

// F4 in "Produto" opens the product lookup; "Não" to the question writes nothing.
TEST_F(GeraCodigoBarraTest, F4FillsTheProductAndNoWritesNothing) {
    // Takes the place of the lookup and chooses product 6, counting how often it is opened.
    test::TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 6);
    auto j = abre(kTela);
    Driver d(j.get());
    d.foca(QStringLiteral("edtproduto"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_produto")), QStringLiteral("SAPATO"));
    // Everything is filled in correctly, so the answer No is the only reason for the table to stay
    // empty.
    gera(d, QStringLiteral("6"), {{1, QStringLiteral("P")}}, false);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA")),
              QStringList{QStringLiteral("0")});
}

// F2 opens the price check from any field; F3 the product registration, with no product
// chosen, only from "Produto". The window's title is in force again after each.
TEST_F(GeraCodigoBarraTest, F2OpensThePriceCheckAndF3TheProductRegistrationFromProduto) {
    // Both child windows are replaced, so the test sees only that they open, how often, and under
    // which title.
    test::TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    test::TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
    auto j = abre(kTela);
    Driver d(j.get());
    d.foca(QStringLiteral("edtreferencia"));
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(preco.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // The focus is still on the reference, where F3 must do nothing.
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 0);
    d.foca(QStringLiteral("edtproduto"));
    // A product left over from another window. The registration has to open with none, so the
    // value must be 0 afterwards.
    produto_selecionado = 5;
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    // The title in force while the child was open, recorded by the substitute.
    EXPECT_EQ(cadastro.titulo_durante, QStringLiteral("Gera Código de Barras"));
    EXPECT_EQ(produto_selecionado, 0);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // Now from the product field, to show that F2 does not depend on the focus. The count goes on
    // from the first opening, hence 2.
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(preco.aberturas, 2);
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
