// Bank 341: own-number digit and free field, the printed boxes, and the CNAB 400 remittance
// read back position by position from the file on disk.
#include "finance/boletos/banks/gbCob341.h"
#include "finance/boletos/gbCobranca.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Takes day, month, year and hands them to QDate in its year, month, day order, so i341_data(31,
// 3, 2025) is 31 March 2025, the 310325 of the detail.
TDataHora i341_data(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Baseline title that the tests alter after this call. Its values are tied to literal columns
// further down: agency 0057 and account 12345-7 come back as 005700123457, and the accented names
// come back in upper case without accents. A change here moves those expectations.
void i341_preenche(TgbTitulo& t) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("12345678");
    t.SeuNumero = QStringLiteral("PARC 1/3");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.DataDocumento = i341_data(1, 3, 2025);
    t.DataVencimento = i341_data(31, 3, 2025);
    // kUmReal holds 10000 units, so 2500 is 25 centavos and the amount is 150.25, which the
    // remittance writes in centavos as 0000000015025.
    t.ValorDocumento = 150 * kUmReal + 2500;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    // Shorter than a full postal code: the detail is expected to fill it with zeros on the right,
    // 8914 becoming 89140000.
    t.Sacado.Endereco.CEP = QStringLiteral("8914");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
}

// The expected digits agree with a modulus 10 over agency, account, portfolio and own number, with
// weights 2 and 1 alternating from the right and two-digit products reduced to their digit sum.
// Portfolio 110 sums to 72 and gives 8, 109 sums to 80 and gives 0, and 9, padded to 009, sums to
// 78 and gives 2.
TEST(Banco341, DigitoDoNossoNumeroECampoLivre) {
    struct Caso {
        const char* carteira;
        const char* digito;
        const char* campo_livre;
    };
    // The 25 digits are portfolio (3), own number (8), its digit (1), agency (4), account (5),
    // account digit (1) and three zeros. The first row reads 110 12345678 8 0057 12345 7 000.
    const Caso casos[] = {
        {"110", "8", "1101234567880057123457000"},
        {"109", "0", "1091234567800057123457000"},
        {"9", "2", "0091234567820057123457000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        TgbTitulo t;
        i341_preenche(t);
        t.Carteira = QLatin1String(c.carteira);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        TgbBanco341 banco;
        QString campo;
        banco.GetCampoLivreCodigoBarra(t, campo);
        EXPECT_EQ(campo, QLatin1String(c.campo_livre));
        // the 44 digits carry the free field after the bank, currency, digit, factor and value
        EXPECT_EQ(t.CodigoBarras()->Codigo.mid(19), QLatin1String(c.campo_livre));
    }
}

TEST(Banco341, CaixasDoBoleto) {
    TgbTitulo t;
    i341_preenche(t);
    t.NossoNumero = QStringLiteral("678");
    TgbBanco341 banco;
    // The preset values show that FormatarBoleto replaces what it is given: an append would leave
    // the "x" in front, and the kind "DM" has to come back empty.
    QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"), carteira, especie = QStringLiteral("DM");
    banco.FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057/12345-7"));
    // The number is filled to eight digits, 678 becoming 00000678. The digit is taken from the
    // title because it depends on the own number changed above.
    EXPECT_EQ(nosso, QStringLiteral("109/00000678-") + t.CalculaDigitoNossoNumero());
    EXPECT_EQ(carteira, QStringLiteral("109"));
    EXPECT_EQ(especie, QString());
    QString nome;
    banco.GetNomeBanco(nome);
    // The two trailing blanks belong to the name. They show again in the "Titulo não pertence"
    // message, while the layout messages print the name without them.
    EXPECT_EQ(nome, QStringLiteral("Banco Itau SA  "));
}

// What is left of a run once its folder is gone. An empty erro means no ErroBoleto was caught, and
// existe is kept apart from linhas so that an empty file can be told from no file.
struct I341Arquivo {
    QString erro;
    bool gerou = false;
    bool existe = false;
    QStringList linhas;
};

// Writes the remittance of the titles (changed by `ajusta`, by index) and reads the file back.
template <typename Ajuste>
I341Arquivo i341_remessa(int titulos, Ajuste ajusta, TLayoutArquivo layout = laCNAB400) {
    // The folder is deleted when this function returns, so the file has to be read into strings
    // before that.
    QTemporaryDir pasta;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("itau.rem"));
    cob.LayoutArquivo = layout;
    cob.DataArquivo = i341_data(5, 3, 2025);
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        i341_preenche(t);
        // Runs after the baseline is filled in, so the case has the last word. The title is
        // rebuilt for each index, which keeps a change to one title out of the next.
        ajusta(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    I341Arquivo a;
    // ErroBoleto is the refusal the tests expect. Another kind of exception leaves the function
    // and fails the test. After a refusal gerou keeps its false, because the assignment never
    // happens.
    try {
        a.gerou = cob.GeraArquivoRemessa();
    } catch (const ErroBoleto& e) {
        a.erro = e.mensagem();
    }
    QFile f(cob.NomeArquivo);
    a.existe = f.exists();
    if (a.existe && f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        // Lines may end in CR LF or LF; both are stripped so that size() is the record width.
        // Latin-1 gives one character per byte, which makes string positions equal file positions.
        for (const QByteArray& l : bytes.split('\n'))
            if (!l.isEmpty()) a.linhas << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    }
    return a;
}

// Positions are counted from 1 with both ends included, as in a layout table: 27 to 38 becomes
// mid(26, 12).
QString i341_pos(const QString& linha, int inicio, int fim) {
    return linha.mid(inicio - 1, fim - inicio + 1);
}

TEST(Banco341, RemessaDeUmTituloComCabecalhoDetalheETrailer) {
    const I341Arquivo a = i341_remessa(1, [](TgbTitulo&, int) {});
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.linhas.size(), 3);
    for (const QString& l : a.linhas) EXPECT_EQ(l.size(), 400);
    const QString& h = a.linhas[0];
    EXPECT_EQ(i341_pos(h, 1, 26), QStringLiteral("01REMESSA01COBRANCA       "));
    EXPECT_EQ(i341_pos(h, 27, 38), QStringLiteral("005700123457"));
    EXPECT_EQ(i341_pos(h, 47, 76), QStringLiteral("ZENTORIX COMERCIO LTDA        "));
    EXPECT_EQ(i341_pos(h, 77, 100), QStringLiteral("341BANCO ITAU SA  050325"));
    EXPECT_EQ(i341_pos(h, 395, 400), QStringLiteral("000001"));
    const QString& d = a.linhas[1];
    // Record type 1, inscription type 02 with the 14-digit number, then agency 0057, two zeros,
    // account 12345 and digit 7, four blanks and four zeros.
    EXPECT_EQ(i341_pos(d, 1, 37), QStringLiteral("10212345678000195005700123457    0000"));
    EXPECT_EQ(i341_pos(d, 38, 62), QStringLiteral("PARC 1/3                 "));
    EXPECT_EQ(i341_pos(d, 63, 86), QStringLiteral("123456780000000000000109"));
    EXPECT_EQ(i341_pos(d, 108, 126), QStringLiteral("I01NF 1001   310325"));
    EXPECT_EQ(i341_pos(d, 127, 160), QStringLiteral("00000000150253410000005N0103250000"));
    EXPECT_EQ(i341_pos(d, 174, 179), QStringLiteral("000000"));
    EXPECT_EQ(i341_pos(d, 219, 234), QStringLiteral("0100012345678909"));
    EXPECT_EQ(i341_pos(d, 235, 264), QStringLiteral("JOSE DA CONCEICAO             "));
    EXPECT_EQ(i341_pos(d, 275, 314).trimmed(), QStringLiteral("RUA SAO JOAO 100 SALA 2"));
    EXPECT_EQ(i341_pos(d, 315, 351), QStringLiteral("CENTRO      89140000IBIRAMA        SC"));
    EXPECT_EQ(i341_pos(d, 386, 400), QStringLiteral("00000000 000002"));
    EXPECT_EQ(a.linhas[2], QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000003"));
}

// A title with a fine yields two records. Two titles with one fine therefore make five lines:
// header, detail, fine, detail, trailer, numbered without a gap.
TEST(Banco341, RegistroDeMultaNumeradoAposSeuDetalhe) {
    const I341Arquivo a = i341_remessa(2, [](TgbTitulo& t, int i) {
        if (i == 0) t.ValorMulta = 3 * kUmReal + 500;  // 3.05
    });
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.linhas.size(), 5);
    EXPECT_EQ(i341_pos(a.linhas[1], 395, 400), QStringLiteral("000002"));
    const QString& m = a.linhas[2];
    EXPECT_EQ(m.size(), 400);
    // After the leading 21 comes 01042025, the day after the due date of 31 March, with a
    // four-digit year, and then 3.05 as 305 centavos in thirteen digits.
    EXPECT_EQ(i341_pos(m, 1, 23), QStringLiteral("21010420250000000000305"));
    EXPECT_EQ(i341_pos(m, 24, 394).trimmed(), QString());
    EXPECT_EQ(i341_pos(m, 395, 400), QStringLiteral("000003"));
    EXPECT_EQ(i341_pos(a.linhas[3], 395, 400), QStringLiteral("000004"));
    EXPECT_EQ(i341_pos(a.linhas[4], 395, 400), QStringLiteral("000005"));
}

TEST(Banco341, CodigosDoDetalhe) {
    struct Caso {
        const char* nome;
        // A plain function pointer, to which a lambda without captures converts. A case that
        // captured a variable would not compile here.
        void (*ajusta)(TgbTitulo&);
        int inicio, fim;
        const char* esperado;
    };
    const Caso casos[] = {
        {"recibo", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, 148, 149, "05"},
        {"aluguel", [](TgbTitulo& t) { t.EspecieDocumento = edAluguel; }, 148, 149, "99"},
        {"duplicata de serviço por indicação",
         [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataServicoIndicacao; }, 148, 149, "08"},
        {"nota de débito", [](TgbTitulo& t) { t.EspecieDocumento = edNotaDebito; }, 148, 149, "13"},
        {"aceite", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, 150, 150, "A"},
        {"cedente outro", [](TgbTitulo& t) { t.Cedente.TipoInscricao = tiOutro; }, 2, 3, "03"},
        {"sacado outro", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 219, 220, "03"},
        {"baixa", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 109, 110, "02"},
        {"protestar", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; }, 109, 110, "09"},
        {"dispensar juros", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 109,
         110, "47"},
        {"desconto", [](TgbTitulo& t) {
             t.DataDesconto = i341_data(5, 3, 2021);
             t.ValorDesconto = 2 * kUmReal;
         }, 174, 192, "0503210000000000200"},
        {"juros, IOF e abatimento", [](TgbTitulo& t) {
             // 15000 units are 1.50, hence 150 centavos. The range read back runs over five
             // neighbouring fields, so the untouched discount date and discount must stay zero
             // between interest and IOF.
             t.ValorMoraJuros = 15000;
             t.ValorIOF = 100;  // one cent
             t.ValorAbatimento = 10 * kUmReal;
         }, 161, 218, "0000000000150" "000000" "0000000000000" "0000000000001" "0000000001000"},
        {"estado de uma letra", [](TgbTitulo& t) { t.Sacado.Endereco.Estado = QStringLiteral("S"); },
         350, 351, " S"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const I341Arquivo a = i341_remessa(1, [&](TgbTitulo& t, int) { c.ajusta(t); });
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        EXPECT_EQ(i341_pos(a.linhas[1], c.inicio, c.fim), QLatin1String(c.esperado));
    }
}

// Two titles are sent in each case, and some cases spoil just the second. The refusal then comes
// after a valid title, and still no file may be left on disk.
TEST(Banco341, RemessasRecusadasSemArquivo) {
    struct Caso {
        const char* nome;
        void (*ajusta)(TgbTitulo&, int);
        TLayoutArquivo layout;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"título de outro banco no segundo",
         [](TgbTitulo& t, int i) {
             if (i == 1) t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("237"));
         },
         laCNAB400, "Titulo não pertence ao banco 341 - Banco Itau SA  "},
        {"ocorrência sem código",
         [](TgbTitulo& t, int i) {
             if (i == 1) t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
         },
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: PARC 1/3"},
        {"valor negativo", [](TgbTitulo& t, int) { t.ValorDocumento = -1; }, laCNAB400,
         "Valor negativo em remessa - Nosso número: 12345678"},
        // A layout the bank does not write is refused naming bank and layout.
        {"CNAB 240", [](TgbTitulo&, int) {}, laCNAB240,
         "A geração de arquivo remessa no layout CNAB 240 não está disponível para o banco 341 (Banco Itau SA). "
         "Escolha um layout que o banco aceite."},
        {"outro layout", [](TgbTitulo&, int) {}, laOutro,
         "Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco 341 (Banco Itau SA)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const I341Arquivo a = i341_remessa(2, c.ajusta, c.layout);
        // The messages carry accents, so the literal is read as UTF-8; QLatin1String, used for the
        // digit columns, would garble them.
        EXPECT_EQ(a.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.gerou);
        EXPECT_FALSE(a.existe);
    }
}

}  // namespace
}  // namespace zx::test
