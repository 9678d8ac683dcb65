// Banks 291, 033 and 320 (and 353 where the four share BCN's remittance): own-number digits,
// free fields and printed boxes, and the CNAB 400 remittance read back from the file on disk
// and by the independent reader.
#include "finance/boletos/banks/gbCob033.h"
#include "finance/boletos/banks/gbCob291.h"
#include "finance/boletos/banks/gbCob320.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/registros_lidos.h"

#include "bancos_bcn_teste.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Each row sets an own number and an assignor code on a filled title, then checks the same digits
// in three places: the check digit alone, the free field inside the bar code, and the boxes
// printed on the slip. The digit in the last column has to equal the one calculated on its own.
TEST(Bancos291033320Boleto, DigitoCampoLivreECaixas) {
    struct Caso {
        const char* banco;
        const char* nosso_numero;
        const char* cedente;
        const char* digito;
        const char* campo_livre;
        const char* agencia_cedente;
        const char* nosso_numero_impresso;
    };
    // For 291 and 033 the free field is 3 agency digits, the assignor code filled to 7, the own
    // number filled to 13, then 17. So 678 gives 012, 0000345, 0000000000678, 17. For 320 the last
    // 15 digits are the own number as printed in the box. The 033 rows 678 and 1000000000678
    // differ only in the leading digits yet give 5 and 0, so the check digit must cover the full
    // number and not just its tail.
    const Caso casos[] = {
        // The box carries the 13 digits of the bars.
        {"291", "1234567", "345", "9", "0120000345000000123456717", "012/000345-5", "0000001234567-9"},
        {"291", "12345", "345", "5", "0120000345000000001234517", "012/000345-5", "0000000012345-5"},
        {"291", "678", "345", "5", "0120000345000000000067817", "012/000345-5", "0000000000678-5"},
        {"291", "9876543210123", "345", "7", "0120000345987654321012317", "012/000345-5", "9876543210123-7"},
        {"033", "1234567", "345", "9", "0120000345000000123456717", "012/000345-5", "0000001234567-9"},
        {"033", "678", "345", "5", "0120000345000000000067817", "012/000345-5", "0000000000678-5"},
        {"033", "1000000000678", "345", "0", "0120000345100000000067817", "012/000345-5", "1000000000678-0"},
        {"320", "678", "1234", "5", "5001234500000000000000678", "12/1234", "000000000000678-5"},
        {"320", "12345678901234", "1234", "0", "5001234500012345678901234", "12/1234",
         "012345678901234-0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nosso_numero);
        TgbTitulo t;
        bcn_preenche(t, c.banco);
        // Both fields are set after bcn_preenche has filled the title, so the row's values are the
        // ones in force when the digit and the bar code are calculated.
        t.NossoNumero = QLatin1String(c.nosso_numero);
        t.Cedente.CodigoCedente = QLatin1String(c.cedente);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        // A boleto bar code has 44 digits and the bank's free field is the last 25, so skipping 19
        // leaves exactly that part.
        EXPECT_EQ(t.CodigoBarras()->Codigo.mid(19), QLatin1String(c.campo_livre));
        std::unique_ptr<TgbClasseBanco> banco =
            cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(c.banco));
        // The pointer is dereferenced next, so a class name that creates nothing must stop here.
        // An ASSERT leaves the whole test, so the rows after a failing one do not run.
        ASSERT_TRUE(banco);
        // FormatarBoleto changes these strings in place. The kind goes in as DM and must come out
        // empty, which shows that the bank class clears it; starting from an empty string would
        // prove nothing.
        QString agencia, nosso, carteira, especie = QStringLiteral("DM");
        banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, QLatin1String(c.agencia_cedente));
        EXPECT_EQ(nosso, QLatin1String(c.nosso_numero_impresso));
        // The two blanks after the 1 are part of the expected text.
        EXPECT_EQ(carteira, QStringLiteral("1  "));
        EXPECT_EQ(especie, QString());
    }
}

TEST(Bancos291033320Boleto, NomesEOperacoesPublicadas) {
    struct Caso {
        const char* banco;
        const char* nome;
        QStringList operacoes;
    };
    // The six operations that all four banks publish. Bank 291 adds none of its own, so its list
    // is exactly this one.
    const QStringList boleto = {QStringLiteral("GetNomeBanco"),
                                QStringLiteral("CalcularDigitoNossoNumero"),
                                QStringLiteral("GetCampoLivreCodigoBarra"),
                                QStringLiteral("FormatarBoleto"),
                                QStringLiteral("GerarRemessa"),
                                QStringLiteral("LerRetorno")};
    const Caso casos[] = {
        {"291", "BCN", boleto},
        {"033", "BANESPA", boleto + QStringList{QStringLiteral("GerarRemessaCNAB400")}},
        {"320", "BICBANCO",
         boleto + QStringList{QStringLiteral("GerarRemessaCNAB400"),
                              QStringLiteral("LerRetornoCNAB400"), QStringLiteral("VeriOcorrencia"),
                              QStringLiteral("VeriRejeicao")}},
        {"353", "Banco Santander",
         boleto + QStringList{QStringLiteral("GerarRemessaCNAB400"),
                              QStringLiteral("LerRetornoCNAB400"),
                              QStringLiteral("VerificaOcorrenciaOriginal")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        TgbBanco b;
        // The name is looked up from the bank code through TgbBanco, while the operations come
        // from the bank's own class, so a row can fail on one and pass on the other.
        b.DefineCodigo(QLatin1String(c.banco));
        EXPECT_EQ(b.Nome(), QString::fromUtf8(c.nome));
        std::unique_ptr<TgbClasseBanco> banco =
            cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(c.banco));
        ASSERT_TRUE(banco);
        QStringList publicadas = banco->OperacoesPublicadas();
        QStringList esperadas = c.operacoes;
        // Sorting both copies makes the order of publication irrelevant. The comparison is still
        // between lists, so a missing, extra or repeated operation fails.
        publicadas.sort();
        esperadas.sort();
        EXPECT_EQ(publicadas, esperadas);
    }
}

TEST(Bancos291033320Remessa, RegistrosDoBanco291) {
    // The callback receives each title and its index before the file is made; left empty, it keeps
    // the helper's standard title. One title gives three lines: header, detail and trailer.
    const BcnArquivo a = bcn_remessa("291", 1, [](TgbTitulo&, int) {});
    // The error text is compared first so that a refusal shows its message in the test output. The
    // line count must hold before the lines are indexed below.
    ASSERT_EQ(a.erro, QString());
    ASSERT_TRUE(a.gerou);
    ASSERT_EQ(a.linhas.size(), 3);
    for (const QString& l : a.linhas)
        EXPECT_EQ(l.size(), 400);
    const QString& h = a.linhas[0];
    // bcn_pos takes positions counted from 1 with both ends included, as bank layouts do: 1 to 46
    // is 46 characters. Here the last 20 (27 to 46) are ten blanks and 1230987650.
    EXPECT_EQ(bcn_pos(h, 1, 46), QStringLiteral("01REMESSA01COBRANCA       "
                                                "          1230987650"));
    // The company name fills 30 positions (47 to 76), then come the bank code, the bank name
    // filled to 15, and the date as day, month and two-digit year.
    EXPECT_EQ(bcn_pos(h, 47, 108), QStringLiteral("ZENTORIX COMERCIO LTDA        "
                                                  "291BCN            05032501600BPI"));
    EXPECT_EQ(bcn_pos(h, 109, 388), QString(280, QLatin1Char(' ')));
    EXPECT_EQ(bcn_pos(h, 389, 400), QStringLiteral("000012000001"));
    const QString& d = a.linhas[1];
    EXPECT_EQ(bcn_pos(d, 1, 62), QStringLiteral("10212345678000195          1230987650"
                                                "PARC 1/3                 "));
    // The own number 678 starts at position 75 and is followed by blanks, not zeros. Bank 320
    // places it elsewhere, as the next test shows.
    EXPECT_EQ(bcn_pos(d, 63, 107), QString(12, QLatin1Char(' ')) + QStringLiteral("678     ") +
                                       QString(25, QLatin1Char(' ')));
    // Read in order: 1, occurrence 01, document NF 1001 filled to 10, due date 310325, amount
    // 0000000015025 (150.25 in cents, 13 digits), bank 291, five zeros, kind 01, acceptance N,
    // date 010325 and four zeros.
    EXPECT_EQ(bcn_pos(d, 108, 160), QStringLiteral("101NF 1001   310325000000001502529100000"
                                                   "01N0103250000"));
    // The unused amounts are sent as zeros, not blanks: interest (13), discount date (6), discount
    // (13), IOF (13) and rebate (13), 58 positions in all.
    EXPECT_EQ(bcn_pos(d, 161, 218), QStringLiteral("0000000000000"
                                                   "000000"
                                                   "0000000000000"
                                                   "0000000000000"
                                                   "0000000000000"));
    // Type 01 is a person. The 11 digits of the CPF are filled with zeros on the left to 14, the
    // width a company's CNPJ needs, and the name takes 40.
    EXPECT_EQ(bcn_pos(d, 219, 274), QStringLiteral("0100012345678909JOSE DA CONCEICAO"
                                                   "                       "));
    // Because of trimmed(), this check holds whichever side of the 40 positions the blanks are on;
    // it fixes the text alone.
    EXPECT_EQ(bcn_pos(d, 275, 314).trimmed(), QStringLiteral("RUA SAO JOAO 100 SALA 2"));
    // District in 12 positions, postal code in 8, city in 15 and state in 2.
    EXPECT_EQ(bcn_pos(d, 315, 351), QStringLiteral("CENTRO      89140000IBIRAMA        SC"));
    EXPECT_EQ(bcn_pos(d, 352, 400), QString(43, QLatin1Char(' ')) + QStringLiteral("000002"));
    // The whole trailer is compared: 1 + 393 + 6 gives the 400 characters, and its number
    // continues the count of the lines before it.
    EXPECT_EQ(a.linhas[2],
              QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000003"));
}

// What banks 033 and 320 write apart from 291 in the same title's file.
TEST(Bancos291033320Remessa, DiferencasDe033E320) {
    struct Caso {
        const char* banco;
        int linha, inicio, fim;
        QString esperado;
    };
    const QString b = QStringLiteral(" ");
    // linha is an index from 0 (0 header, 1 detail), while inicio and fim are positions from 1.
    // Examples against 291: in the detail, 033 has zeros at 18 to 27 where 291 has blanks, and 320
    // has the own number at 63 instead of 75. In the header, both leave blank the six positions
    // before the line number, which 291 fills with 000012.
    const Caso casos[] = {
        {"033", 0, 27, 46, QStringLiteral("0") + b.repeated(19)},
        {"033", 0, 77, 108, QStringLiteral("033BANESPA        05032501600BPI")},
        {"033", 0, 109, 400, b.repeated(286) + QStringLiteral("000001")},
        {"033", 1, 1, 37,
         QStringLiteral("102123456780001950000000000"
                        "1230987650")},
        {"033", 1, 140, 142, QStringLiteral("033")},
        {"033", 1, 352, 400, b.repeated(43) + QStringLiteral("000002")},
        {"320", 0, 27, 46, QStringLiteral("      4711") + b.repeated(10)},
        {"320", 0, 77, 108, QStringLiteral("320BIC BANCO      05032501600BPI")},
        {"320", 0, 109, 400,
         QStringLiteral("0000000") + b.repeated(279) + QStringLiteral("000001")},
        {"320", 1, 18, 37, QStringLiteral("      4711") + b.repeated(10)},
        {"320", 1, 63, 107, QStringLiteral("67800000") + b.repeated(37)},
        {"320", 1, 140, 142, QStringLiteral("320")},
        {"320", 1, 352, 400, b.repeated(40) + QStringLiteral("009000002")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " linha " + std::to_string(c.linha) + " posição " +
                     std::to_string(c.inicio));
        const BcnArquivo a = bcn_remessa(c.banco, 1, [](TgbTitulo&, int) {});
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        EXPECT_EQ(bcn_pos(a.linhas[c.linha], c.inicio, c.fim), c.esperado);
    }
}

// Three titles make five lines, since the header and the trailer are numbered too. Bank 353 is
// included here because it shares this numbering.
TEST(Bancos291033320Remessa, TresTitulosNumeradosDeUmACinco) {
    for (const char* banco : {"291", "033", "320", "353"}) {
        SCOPED_TRACE(banco);
        const BcnArquivo a = bcn_remessa(banco, 3, [](TgbTitulo&, int) {});
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(a.linhas[i].size(), 400);
            // The fixed five zeros give a six-digit number only while i + 1 has a single digit, so
            // a longer file would need real padding.
            EXPECT_EQ(bcn_pos(a.linhas[i], 395, 400), QStringLiteral("00000%1").arg(i + 1));
        }
    }
}

TEST(Bancos291033320Remessa, CodigosDoDetalhe) {
    struct Caso {
        const char* banco;
        const char* nome;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each one
        // works only on the title it is given.
        void (*ajusta)(TgbTitulo&);
        int inicio, fim;
        const char* esperado;
    };
    // Each row changes one title and checks the stretch of the detail line that should follow.
    // Kinds for which a bank has no code fall back to its code for others: 07 in 291 and 033, 99
    // in 320. A one-letter state is aligned to the right. The largest amount, 99999999999.99,
    // fills all 13 digits with nines.
    const Caso casos[] = {
        {"291", "baixa", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 109, 110, "02"},
        {"291", "abatimento", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederAbatimento; },
         109, 110, "04"},
        {"291", "cancelar abatimento",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarAbatimento; }, 109, 110, "05"},
        {"291", "vencimento", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarVencimento; },
         109, 110, "06"},
        {"033", "protestar", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; }, 109, 110,
         "09"},
        {"320", "dispensar juros", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; },
         109, 110, "11"},
        {"291", "outros", [](TgbTitulo& t) { t.EspecieDocumento = edOutros; }, 148, 149, "07"},
        {"291", "recibo sem código", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, 148, 149,
         "07"},
        {"033", "cheque sem código", [](TgbTitulo& t) { t.EspecieDocumento = edCheque; }, 148, 149,
         "07"},
        {"320", "promissória", [](TgbTitulo& t) { t.EspecieDocumento = edNotaPromissoria; }, 148,
         149, "02"},
        {"320", "recibo", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, 148, 149, "05"},
        {"320", "letra de câmbio", [](TgbTitulo& t) { t.EspecieDocumento = edLetraCambio; }, 148,
         149, "10"},
        {"320", "duplicata de serviço",
         [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataServico; }, 148, 149, "11"},
        {"320", "cheque sem código", [](TgbTitulo& t) { t.EspecieDocumento = edCheque; }, 148, 149,
         "99"},
        {"291", "aceite", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, 150, 150, "A"},
        {"291", "cedente outro", [](TgbTitulo& t) { t.Cedente.TipoInscricao = tiOutro; }, 2, 3,
         "03"},
        {"320", "sacado empresa",
         [](TgbTitulo& t) {
             // Type and number change together: 02 followed by the 14 digits of a CNPJ, which
             // needs no filling, covers positions 219 to 234.
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
         },
         219, 234, "0211222333000181"},
        // without a date the discount is still sent
        {"033", "desconto sem data", [](TgbTitulo& t) { t.ValorDesconto = 2 * kUmReal; }, 174, 192,
         "0000000000000000200"},
        {"291", "desconto com data",
         [](TgbTitulo& t) {
             // With a date, positions 174 to 179 hold 200325 and the 13-digit amount follows, 200
             // cents. The row above has the same amount and zeros for the date.
             t.DataDesconto = bcn_dia(20, 3, 2025);
             t.ValorDesconto = 2 * kUmReal;
         },
         174, 192, "2003250000000000200"},
        {"320", "juros, IOF e abatimento",
         [](TgbTitulo& t) {
             // Amounts are held in ten-thousandths of a real and written in cents, so 15000 is
             // 1.50 and becomes 0000000000150. The three amounts differ so that a swap between the
             // fields would show.
             t.ValorMoraJuros = 15000;
             t.ValorIOF = 100;  // one cent
             t.ValorAbatimento = 10 * kUmReal;
         },
         161, 218,
         "0000000000150"
         "000000"
         "0000000000000"
         "0000000000001"
         "0000000001000"},
        {"291", "estado de uma letra",
         [](TgbTitulo& t) { t.Sacado.Endereco.Estado = QStringLiteral("S"); }, 350, 351, " S"},
        {"291", "maior valor que cabe",
         [](TgbTitulo& t) { t.ValorDocumento = 99999999999 * kUmReal + 9900; }, 127, 139,
         "9999999999999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        // This lambda captures the row and passes the title on to its function. The index is
        // ignored because the file has a single title.
        const BcnArquivo a = bcn_remessa(c.banco, 1, [&](TgbTitulo& t, int) { c.ajusta(t); });
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        EXPECT_EQ(bcn_pos(a.linhas[1], c.inicio, c.fim), QLatin1String(c.esperado));
    }
}

// Every refusal leaves no file behind; the second title is the one refused.
TEST(Bancos291033320Remessa, RemessasRecusadasSemArquivo) {
    struct Caso {
        const char* banco;
        const char* nome;
        void (*ajusta)(TgbTitulo&);
        TLayoutArquivo layout;
        const char* mensagem;
    };
    // An occurrence is refused per bank: 291 rejects dispensing interest, which 320 sends as 11.
    // One hundred billion needs 14 digits in cents and the field has 13. A value of -1 is far
    // below one cent and is still refused, so the sign must be tested before any rounding. The
    // layout rows change nothing in the titles, so the layout alone causes the refusal.
    const Caso casos[] = {
        {"291", "título do banco 341",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341")); },
         laCNAB400, "Titulo não pertence ao banco 291 - BCN"},
        {"033", "título do banco 291",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("291")); },
         laCNAB400, "Titulo não pertence ao banco 033 - BANESPA"},
        {"320", "título do banco 237",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("237")); },
         laCNAB400, "Titulo não pertence ao banco 320 - BICBANCO"},
        {"353", "título do banco 341",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341")); },
         laCNAB400, "Titulo não pertence ao banco 353 - Banco Santander"},
        {"291", "dispensar juros", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; },
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 678"},
        {"033", "alterar número de controle",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, laCNAB400,
         "Ocorrência inválida em remessa - Nosso número: 678"},
        {"320", "conceder desconto",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; }, laCNAB400,
         "Ocorrência inválida em remessa - Nosso número: 678"},
        {"353", "sustar protesto",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; }, laCNAB400,
         "Ocorrência inválida em remessa - Nosso número: 678"},
        {"291", "valor de cem bilhões",
         [](TgbTitulo& t) { t.ValorDocumento = 100000000000 * kUmReal; }, laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 678"},
        {"320", "abatimento de cem bilhões",
         [](TgbTitulo& t) { t.ValorAbatimento = 100000000000 * kUmReal; }, laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 678"},
        {"033", "valor negativo", [](TgbTitulo& t) { t.ValorDocumento = -1; }, laCNAB400,
         "Valor negativo em remessa - Nosso número: 678"},
        // A layout the bank does not write is refused naming bank and layout.
        {"291", "CNAB 240", [](TgbTitulo&) {}, laCNAB240,
         "A geração de arquivo remessa no layout CNAB 240 não está disponível para o banco 291 (BCN). "
         "Escolha um layout que o banco aceite."},
        {"033", "CNAB 240", [](TgbTitulo&) {}, laCNAB240,
         "A geração de arquivo remessa no layout CNAB 240 não está disponível para o banco 033 (BANESPA). "
         "Escolha um layout que o banco aceite."},
        {"320", "outro layout", [](TgbTitulo&) {}, laOutro,
         "Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco 320 (BICBANCO)."},
        {"353", "CNAB 240", [](TgbTitulo&) {}, laCNAB240,
         "A geração de arquivo remessa no layout CNAB 240 não está disponível para o banco 353 (Banco Santander). "
         "Escolha um layout que o banco aceite."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        const BcnArquivo a = bcn_remessa(
            c.banco, 2,
            [&](TgbTitulo& t, int i) {
                // Indexes start at 0, so the first title stays valid and the refusal comes when
                // one good title has already been accepted into the batch.
                if (i == 1)
                    c.ajusta(t);
            },
            c.layout);
        // Three separate facts: the message, the result of the call, and the absence of the file
        // on disk. A refusal that left a half-written file would pass the first two and fail the
        // last.
        EXPECT_EQ(a.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.gerou);
        EXPECT_FALSE(a.existe);
    }
}

// Titles of every command and kind each bank has a code for, judged by the bank's tables.
TEST(Bancos291033320Remessa, LidaPeloLeitorIndependente) {
    // ocorrencias sets the number of titles and especies is read with the same index, so both
    // lists must have the same length in a row, and codigos needs one pair for each title.
    struct Caso {
        const char* banco;
        std::vector<TTipoOcorrencia> ocorrencias;
        std::vector<TEspecieDocumento> especies;
        const char* codigos;  // occurrence and kind of each title, as the reader reads them
    };
    // Each pair is occurrence/kind in title order. In 291 the third title, a rebate on a receipt,
    // reads 04/07 because 291 has no code for receipts; in 320 the same pair reads 04/05.
    const Caso casos[] = {
        {"291",
         {toRemessaRegistrar, toRemessaBaixar, toRemessaConcederAbatimento,
          toRemessaCancelarAbatimento, toRemessaAlterarVencimento, toRemessaProtestar},
         {edDuplicataMercantil, edOutros, edRecibo, edCheque, edDuplicataMercantil, edOutros},
         "01/01 02/07 04/07 05/07 06/01 09/07"},
        {"033",
         {toRemessaRegistrar, toRemessaBaixar, toRemessaProtestar},
         {edDuplicataMercantil, edOutros, edFatura},
         "01/01 02/07 09/07"},
        {"320",
         {toRemessaRegistrar, toRemessaBaixar, toRemessaConcederAbatimento,
          toRemessaCancelarAbatimento, toRemessaAlterarVencimento, toRemessaProtestar,
          toRemessaDispensarJuros},
         {edDuplicataMercantil, edNotaPromissoria, edRecibo, edLetraCambio, edDuplicataServico,
          edOutros, edAluguel},
         "01/01 02/02 04/05 05/10 06/11 09/99 11/99"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        const BcnArquivo a =
            bcn_remessa(c.banco, int(c.ocorrencias.size()), [&](TgbTitulo& t, int i) {
                t.TipoOcorrencia = c.ocorrencias[std::size_t(i)];
                t.EspecieDocumento = c.especies[std::size_t(i)];
                t.NossoNumero = QString::number(1001 + i);
                // One title carries a discount with its date, so the reader also has to accept
                // those fields filled in, not just as zeros.
                if (i == 1) {
                    t.DataDesconto = bcn_dia(20, 3, 2025);
                    t.ValorDesconto = kUmReal;
                }
            });
        ASSERT_EQ(a.erro, QString());
        // The reader works from the path of the file on disk, not from the lines in memory, so it
        // judges what was really written.
        const SaidaPrograma lido = bcn_leitor(c.banco, a.caminho);
        // A nonzero exit code means the reader did not accept the file; its error output is
        // printed with the failure.
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        // fromJson does not throw on malformed output; it gives a null document, whose object is
        // empty, so the problem would surface in the comparison of codes.
        const QJsonObject json = QJsonDocument::fromJson(lido.saida).object();
        QStringList codigos;
        for (const QJsonObject& d : registros_lidos(json, "detalhe"))
            codigos << campo_lido(d, "codigo_movimento") + u'/' + campo_lido(d, "especie");
        // Joining the pairs in the order read checks number and order as well as values: a lost,
        // repeated or swapped detail changes the string.
        EXPECT_EQ(codigos.join(u' '), QLatin1String(c.codigos));
    }
}

}  // namespace
}  // namespace zx::test
