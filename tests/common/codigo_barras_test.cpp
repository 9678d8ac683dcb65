// The system's own barcodes and GTIN check digits, the internal EAN-13 sequence under the
// company's prefix, every code drawn by libzint and read back by zbarimg, and the choice of
// the label model.

#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/uglobal.h"
#include "platform/report/barcode.h"
#include "platform/ui/abort.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstring>

namespace zx {
namespace {

// One call of gera_codigo_barra_com_digito and its expected code. The table serves two tests: the
// first compares the text, the other draws the codes and reads them back.
struct CasoDigito {
    const char* produto;
    const char* fornecedor;
    const char* digito_empresa;
    const char* codigo;
};

// A short product number is built as company digit, supplier in five digits, product in five
// digits, check digit: 2, 00017, 00045 and 5 for the second row. Without a supplier its five
// digits are zeros. Numbers of 11 or 12 digits ignore the company digit: they are filled to 12
// with zeros and closed, so 12345678901 becomes 012345678901 and then 2.
const CasoDigito kCasosDigito[] = {
    {"123", "", "2", "200000001230"},
    {"45", "17", "2", "200017000455"},
    {"12345678901", "", "2", "0123456789012"},
    {"789123456789", "", "2", "7891234567895"},
    {"1234567890123", "", "2", "1234567890123"},  // longer than 12: unchanged
};

TEST(CodigoBarras, OwnCodesCarryTheirCheckDigit) {
    for (const CasoDigito& c : kCasosDigito) {
        SCOPED_TRACE(c.produto);
        EXPECT_EQ(gera_codigo_barra_com_digito(QString::fromLatin1(c.produto),
                                               QString::fromLatin1(c.fornecedor),
                                               QString::fromLatin1(c.digito_empresa)),
                  QString::fromLatin1(c.codigo));
    }
}

// Weights 3 and 1 alternate leftwards from the digit beside the check digit, so one rule serves 8,
// 12, 13 and 14 digits: 9638507 sums 86, and 4 more reach 90, hence 96385074. A letter in the last
// place is refused.
TEST(CodigoBarras, ValidatesTheCheckDigitOfAllowedLengths) {
    struct Caso {
        const char* codigo;
        bool valido;
    } const casos[] = {
        {"7891234567895", true},   {"7891234567896", false}, {"1234567890", false},
        {"96385074", true},        {"036000291452", true},   {"17891234567892", true},
        {"00078912345678901", false}, {"789123456789X", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(valida_digito_codigo_barra(QString::fromLatin1(c.codigo)), c.valido);
    }
}

class CodigoBarrasBancoTest : public test::JanelaTest {
protected:
    // The prefix goes into the statement without quotes, so it has to be text that SQL reads as a
    // value by itself, such as a number.
    void prefixo(const char* p) {
        executa(std::string("UPDATE CAD_EMPRESA SET PREFIXO_CODIGO_BARRA_EAN13 = ") + p +
                " WHERE CADASTRO = 1");
    }
    // SEQ is fixed at 1, so the test stores each code under a product of its own.
    void guarda(int produto, const QString& codigo) {
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
                "VALUES (1, " + std::to_string(produto) + ", 1, '" + codigo.toStdString() + "')");
    }
    // In `inativo`, "1" is a model in use and "2" one that is inactive, as the choice test below
    // shows.
    void modelo(int cadastro, const char* descricao, const char* inativo) {
        executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
                "PORTA_COMUNICACAO, ORDEM_IMPRESSAO, INATIVO) VALUES (1, " +
                std::to_string(cadastro) + ", '" + descricao + "', 3, 'LPT1', 'Crescente', '" +
                inativo + "')");
    }
};

TEST_F(CodigoBarrasBancoTest, InternalEan13FollowsTheSequenceOfThePaddedPrefix) {
    // A short prefix: the codes are searched and built with the same nine digits, so the
    // second call does not hand out the first code again.
    prefixo("78912");
    // 78912 is filled to nine digits, 000078912, then come the three digits of the sequence, 001,
    // and the check digit. Comparing the first 12 characters leaves that last one to the check
    // below.
    const QString primeiro = gera_codigo_barra_ean13_interno(banco(), 1);
    EXPECT_EQ(primeiro.left(12), QStringLiteral("000078912001"));
    EXPECT_TRUE(valida_digito_codigo_barra(primeiro));
    guarda(1, primeiro);
    const QString segundo = gera_codigo_barra_ean13_interno(banco(), 1);
    EXPECT_EQ(segundo.left(12), QStringLiteral("000078912002"));

    // The sequence goes on from the highest stored number, not from the first gap: 002 was handed
    // out but never stored, yet after 998 the next is 999.
    guarda(2, QStringLiteral("0000789129980"));
    const QString ultimo = gera_codigo_barra_ean13_interno(banco(), 1);
    EXPECT_EQ(ultimo.left(12), QStringLiteral("000078912999"));
    guarda(3, ultimo);
    // Empties the list of messages gathered so far, so the comparison below sees just the one from
    // the refused call.
    test::mensagens();
    // With 999 stored there is no fourth digit to grow into: the user is told and Abort leaves the
    // routine, so no code is returned. The message shows the prefix as registered, without the
    // added zeros.
    EXPECT_THROW(gera_codigo_barra_ean13_interno(banco(), 1), Abort);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O Sistema Atingiu o Limite Máximo de 999 "
                                         "Códigos de Barra do Prefixo 78912\nImpossível Gerar o "
                                         "Código de Barra. Verifique...")});
}

TEST_F(CodigoBarrasBancoTest, EveryCodeBuiltDecodesToItselfWithZbar) {
    prefixo("789123456");
    QStringList codigos;
    for (const CasoDigito& c : kCasosDigito) {
        if (std::strlen(c.produto) > 12) {
            continue;  // handed back as it came, not built here
        }
        codigos << gera_codigo_barra_com_digito(QString::fromLatin1(c.produto),
                                                QString::fromLatin1(c.fornecedor),
                                                QString::fromLatin1(c.digito_empresa));
    }
    // Reads the prefix set above, so it must come after prefixo(); with nine digits already, the
    // prefix needs no zeros.
    codigos << gera_codigo_barra_ean13_interno(banco(), 1);
    QTemporaryDir dir;
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        // A 12-digit code is an EAN-13 with a leading 0.
        const QString ean = codigo.rightJustified(13, u'0');
        const report::BarcodeShape forma = report::encodeBarcode(report::BarcodeKind::Ean13, ean, 10);
        QImage imagem = report::barcodeImage(forma, 4);
        // Only the height is stretched, to give the reader enough lines to scan. The width must
        // stay, because the widths of the bars carry the code.
        imagem = imagem.scaled(imagem.width(), 200);
        const QString png = dir.filePath(QStringLiteral("codigo.png"));
        ASSERT_TRUE(imagem.save(png));
        // The tool prints the kind of code before the digits, so this also proves that the
        // 12-digit codes are read as EAN-13. The -q option keeps its summary out of the output.
        EXPECT_EQ(report::testing::runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png}).trimmed(),
                  QStringLiteral("EAN-13:") + ean);
    }
}

TEST_F(CodigoBarrasBancoTest, ChoosesTheLabelModel) {
    modelo_etiqueta.clear();
    int consultas = 0;
    // Plays the lookup window: it counts its calls and chooses model 2 through the global
    // codigo_retorno, which is how the routine learns the choice.
    const auto consulta = [&] {
        ++consultas;
        codigo_retorno = 2;
    };
    test::mensagens();
    EXPECT_FALSE(seleciona_modelo_etiqueta(banco(), 1, consulta));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Nenhuma Etiqueta Cadastrada. Verifique...")});

    modelo(1, "GONDOLA", "1");
    modelo(2, "PRATELEIRA", "2");
    // Model 2 is inactive, so just one is left to choose from and it loads without opening the
    // lookup, filling the four label globals checked below.
    EXPECT_TRUE(seleciona_modelo_etiqueta(banco(), 1, consulta));
    EXPECT_EQ(consultas, 0);
    EXPECT_EQ(modelo_etiqueta, QStringLiteral("GONDOLA"));
    EXPECT_EQ(colunas_etiqueta, 3);
    EXPECT_EQ(porta_etiqueta, QStringLiteral("LPT1"));
    EXPECT_EQ(ordem_impressao_etiqueta, QStringLiteral("Crescente"));

    // Several active: the lookup decides, and a model it hands back loads even when inactive.
    modelo(3, "VITRINE", "1");
    EXPECT_TRUE(seleciona_modelo_etiqueta(banco(), 1, consulta));
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(modelo_etiqueta, QStringLiteral("PRATELEIRA"));
    // A lookup that chooses nothing gives false: the 2 chosen in the call before must not count as
    // a new choice.
    EXPECT_FALSE(seleciona_modelo_etiqueta(banco(), 1, [] {}));
}

}  // namespace
}  // namespace zx
