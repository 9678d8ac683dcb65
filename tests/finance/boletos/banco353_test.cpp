// Bank 353 (Santander): own-number digit, free field and printed boxes, and its CNAB 400
// remittance (BCN's layout with Santander's account block, own number and totals) read back from
// the file on disk and by the independent reader.
#include "finance/boletos/banks/gbCob353.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/registros_lidos.h"

#include "bancos_bcn_teste.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// The expected digits agree with a modulus 11 with weights rising from 2 at the right. For 12345
// the sum is 10+12+12+10+6 = 50, the remainder 6 and the digit 11-6 = 5. For 1234567 the sum is
// 112, the remainder 2 and the digit 9. Own number 0 leaves no remainder and gets digit 0.
TEST(Banco353Boleto, DigitoCampoLivreECaixas) {
    struct Caso {
        const char* nosso_numero;
        const char* digito;
        const char* campo_livre;
        const char* nosso_numero_impresso;
    };
    // The free field is agency (4), account (8), own number (7), its digit (1) and five zeros:
    // 0012 00098765 1234567 9 00000. The 0 printed after the hyphen in the agency box has no place
    // in it.
    const Caso casos[] = {
        {"1", "9", "0012000987650000001900000", "0000001-9"},
        {"1234567", "9", "0012000987651234567900000", "1234567-9"},
        {"12345", "5", "0012000987650012345500000", "0012345-5"},
        {"0", "0", "0012000987650000000000000", "0000000-0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nosso_numero);
        TgbTitulo t;
        bcn_preenche(t, "353");
        t.NossoNumero = QLatin1String(c.nosso_numero);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        EXPECT_EQ(t.CodigoBarras()->Codigo.mid(19), QLatin1String(c.campo_livre));
        TgbBanco353 banco;
        // The kind starts as "DM" because the bank has to blank it; an untouched argument would
        // fail the last check of the loop.
        QString agencia, nosso, carteira, especie = QStringLiteral("DM");
        banco.FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, QStringLiteral("0012/00098765-0"));
        EXPECT_EQ(nosso, QLatin1String(c.nosso_numero_impresso));
        // The portfolio comes back filled to three characters with blanks on the right.
        EXPECT_EQ(carteira, QStringLiteral("1  "));
        EXPECT_EQ(especie, QString());
    }
}

TEST(Banco353Remessa, CabecalhoDetalheETrailer) {
    // The empty lambda leaves the titles as the shared helper fills them, so the literals below
    // depend on that helper's values.
    const BcnArquivo a = bcn_remessa("353", 1, [](TgbTitulo&, int) {});
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.linhas.size(), 3);
    for (const QString& l : a.linhas)
        EXPECT_EQ(l.size(), 400);
    const QString b = QStringLiteral(" ");
    const QString& h = a.linhas[0];
    // The twenty characters from position 27, 0123009876504711 and four blanks, come again at 18
    // to 37 of the detail. A change to the account block has to show in both records.
    EXPECT_EQ(bcn_pos(h, 1, 46), QStringLiteral("01REMESSA01COBRANCA       0123009876504711    "));
    EXPECT_EQ(bcn_pos(h, 47, 116), QStringLiteral("ZENTORIX COMERCIO LTDA        "
                                                  "353SANTANDER      050325") +
                                       QString(16, QLatin1Char('0')));
    // The file number fills 392 to 394, directly before the six-digit record number, which leaves
    // 275 blanks from position 117.
    EXPECT_EQ(bcn_pos(h, 117, 400), b.repeated(275) + QStringLiteral("012000001"));
    const QString& d = a.linhas[1];
    EXPECT_EQ(bcn_pos(d, 1, 62), QStringLiteral("10212345678000195"
                                                "0123009876504711    "
                                                "PARC 1/3                 "));
    // The own number stands at the left of its eight positions and is filled with zeros on the
    // right: 678 is written 67800000, not 00000678. The check digit is not written beside it.
    EXPECT_EQ(bcn_pos(d, 63, 107), QStringLiteral("67800000"
                                                  "000000"
                                                  " "
                                                  "0"
                                                  "0000"
                                                  "00"
                                                  "0000000000000"
                                                  "    "
                                                  "000000"));
    EXPECT_EQ(bcn_pos(d, 108, 160), QStringLiteral("101NF 1001   310325"
                                                   "0000000015025"
                                                   "35300000"
                                                   "01N0103250000"));
    EXPECT_EQ(bcn_pos(d, 219, 274), QStringLiteral("0100012345678909JOSE DA CONCEICAO"
                                                   "                       "));
    EXPECT_EQ(bcn_pos(d, 315, 351), QStringLiteral("CENTRO      89140000IBIRAMA        SC"));
    EXPECT_EQ(bcn_pos(d, 352, 400), b.repeated(40) + QStringLiteral("00 000002"));
    // The trailer holds the title count and the summed amount, then 374 zeros. Its filler is zeros
    // where the header has blanks: 1 + 6 + 13 + 374 + 6 = 400.
    EXPECT_EQ(a.linhas[2], QStringLiteral("9000001"
                                          "0000000015025") +
                               QString(374, QLatin1Char('0')) + QStringLiteral("000003"));
}

TEST(Banco353Remessa, CamposDoDetalhe) {
    struct Caso {
        const char* nome;
        void (*ajusta)(TgbTitulo&);
        int inicio, fim;
        const char* esperado;
    };
    // Each row changes one field and reads one range, so a failure names the rule that broke. A
    // discount without a date must give six zeros followed by the amount, 3.00 as 0000000000300,
    // and a five-digit postal code gains three zeros on the right.
    const Caso casos[] = {
        {"nosso número de sete dígitos com zero à direita",
         [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("1234567"); }, 63, 70, "12345670"},
        {"CEP de cinco dígitos",
         [](TgbTitulo& t) { t.Sacado.Endereco.CEP = QStringLiteral("89140"); }, 327, 334,
         "89140000"},
        {"desconto sem data", [](TgbTitulo& t) { t.ValorDesconto = 3 * kUmReal; }, 174, 192,
         "0000000000000000300"},
        {"baixa", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 109, 110, "02"},
        {"abatimento", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederAbatimento; }, 109,
         110, "04"},
        {"cancelar abatimento",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarAbatimento; }, 109, 110, "05"},
        {"vencimento", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarVencimento; }, 109,
         110, "06"},
        {"número de controle",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, 109, 110, "07"},
        {"protestar", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; }, 109, 110, "09"},
        {"promissória", [](TgbTitulo& t) { t.EspecieDocumento = edNotaPromissoria; }, 148, 149,
         "02"},
        {"apólice", [](TgbTitulo& t) { t.EspecieDocumento = edApoliceSeguro; }, 148, 149, "03"},
        {"recibo", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, 148, 149, "05"},
        {"duplicata de serviço", [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataServico; }, 148,
         149, "06"},
        {"sacado outro", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 219, 220, "03"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Adapts the one-argument case function to the helper, which also passes the title's
        // index. With one title the index plays no part.
        const BcnArquivo a = bcn_remessa("353", 1, [&](TgbTitulo& t, int) { c.ajusta(t); });
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        EXPECT_EQ(bcn_pos(a.linhas[1], c.inicio, c.fim), QLatin1String(c.esperado));
    }
}

TEST(Banco353Remessa, TrailerComQuantidadeEValorTotal) {
    const BcnArquivo a = bcn_remessa("353", 2, [](TgbTitulo& t, int i) {
        // 10.50 plus 0.25 is 10.75, so the trailer must hold 1075 centavos. The different amounts
        // would expose a total taken from a single title.
        t.ValorDocumento = i == 0 ? 10 * kUmReal + 5000 : 2500;  // 10.50 and 0.25
    });
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.linhas.size(), 4);
    const QString& tr = a.linhas[3];
    EXPECT_EQ(bcn_pos(tr, 1, 1), QStringLiteral("9"));
    // Counts titles, not lines. The record number at the end of the same line is 4, since it
    // includes header and trailer.
    EXPECT_EQ(bcn_pos(tr, 2, 7), QStringLiteral("000002"));
    EXPECT_EQ(bcn_pos(tr, 8, 20), QStringLiteral("0000000001075"));
    EXPECT_EQ(bcn_pos(tr, 395, 400), QStringLiteral("000004"));
}

// A kind Santander has no code for, or a total the trailer cannot hold, stops the file.
TEST(Banco353Remessa, RecusadaSemArquivo) {
    struct Caso {
        const char* nome;
        void (*ajusta)(TgbTitulo&);
        bool nos_dois;  // else only the second title
        const char* mensagem;
    };
    // In the last row two titles of 50,000,000,000.00 make 100,000,000,000.00, one centavo above
    // the limit. In centavos an amount has 13 digits and the sum has 14.
    const Caso casos[] = {
        {"cheque", [](TgbTitulo& t) { t.EspecieDocumento = edCheque; }, false,
         "Espécie de documento sem código no banco 353 - Banco Santander: Cheque - Nosso número: "
         "678"},
        {"outros", [](TgbTitulo& t) { t.EspecieDocumento = edOutros; }, false,
         "Espécie de documento sem código no banco 353 - Banco Santander: Outros - Nosso número: "
         "678"},
        // each amount fits its thirteen digits, their sum does not
        {"total de cem bilhões", [](TgbTitulo& t) { t.ValorDocumento = 50000000000 * kUmReal; },
         true,
         "Total dos títulos maior que 99.999.999.999,99 em remessa do banco 353 - Banco Santander"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const BcnArquivo a = bcn_remessa("353", 2, [&](TgbTitulo& t, int i) {
            // For the document kinds the first title stays valid, so the refusal has to come
            // although a good detail came before it. The total needs both titles changed to
            // overflow.
            if (i == 1 || c.nos_dois)
                c.ajusta(t);
        });
        EXPECT_EQ(a.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.existe);
    }
}

TEST(Banco353Remessa, NumeroDoArquivoEmTresDigitos) {
    QTemporaryDir pasta;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("santander.rem"));
    cob.NumeroArquivo = 1234;
    TgbTitulo t;
    bcn_preenche(t, "353");
    cob.Titulos.AdicionaCopia(t);
    TgbBanco353 banco;
    QStringList linhas;
    // Calls the bank directly and gets the lines in memory; nothing is read back from disk in this
    // test.
    ASSERT_TRUE(banco.GerarRemessaCNAB400(cob, linhas));
    ASSERT_EQ(linhas.size(), 3);
    // A file number above three digits keeps its last three, 1234 giving 234, so the field never
    // pushes the record number along.
    EXPECT_EQ(bcn_pos(linhas[0], 392, 394), QStringLiteral("234"));
}

TEST(Banco353Remessa, LidaPeloLeitorIndependente) {
    // This list and the next run in parallel: index i picks the occurrence and the kind of title
    // i. Both need seven entries, the number of titles requested below.
    const TTipoOcorrencia ocorrencias[] = {
        toRemessaRegistrar,          toRemessaBaixar,
        toRemessaConcederAbatimento, toRemessaCancelarAbatimento,
        toRemessaAlterarVencimento,  toRemessaAlterarNumeroControle,
        toRemessaProtestar};
    const TEspecieDocumento especies[] = {
        edDuplicataMercantil, edNotaPromissoria,    edApoliceSeguro, edRecibo,
        edDuplicataServico,   edDuplicataMercantil, edRecibo};
    const BcnArquivo a = bcn_remessa("353", 7, [&](TgbTitulo& t, int i) {
        t.TipoOcorrencia = ocorrencias[i];
        t.EspecieDocumento = especies[i];
        t.NossoNumero = QString::number(1234560 + i);
        // The amounts run from 10.00 to 16.00 and add up to 91.00, which is the 0000000009100
        // expected in the trailer.
        t.ValorDocumento = (10 + i) * kUmReal;
    });
    ASSERT_EQ(a.erro, QString());
    // The reader works from the path, not from the lines already read, so the remittance must
    // still be on disk at this point.
    const SaidaPrograma lido = bcn_leitor("353", a.caminho);
    ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(lido.saida).object();
    QStringList codigos;
    for (const QJsonObject& d : registros_lidos(json, "detalhe"))
        codigos << campo_lido(d, "nosso_numero") + u'/' + campo_lido(d, "codigo_movimento") + u'/' +
                       campo_lido(d, "especie");
    // Each group is own number, movement and kind, in file order. 1234561 appears as 12345610
    // because of the zero added on the right, and 02/02 is a write-off of a promissory note.
    EXPECT_EQ(codigos.join(u' '),
              QStringLiteral("12345600/01/01 12345610/02/02 12345620/04/03 12345630/05/05 "
                             "12345640/06/06 12345650/07/01 12345660/09/05"));
    const auto trailer = registros_lidos(json, "trailer");
    ASSERT_EQ(trailer.size(), 1u);
    EXPECT_EQ(campo_lido(trailer[0], "valor_total"), QStringLiteral("0000000009100"));
    EXPECT_EQ(campo_lido(registros_lidos(json, "header").at(0), "numero_remessa"),
              QStringLiteral("012"));
}

}  // namespace
}  // namespace zx::test
