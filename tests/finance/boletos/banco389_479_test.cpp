// Banks 389 (Mercantil do Brasil) and 479 (BankBoston): own-number digits, free fields and
// boxes; their CNAB 400 remittances read position by position from the file on disk; their
// returns read from hand-made files (tests/fixtures/cnab/retorno389_479) and from single fields
// broken; a PDF boleto per bank whose bars zbarimg reads.
#include "finance/boletos/banks/gbCob389.h"
#include "finance/boletos/banks/gbCob479.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/programas_cnab.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zx::test {
namespace {

// Day comes first here and year comes first in QDate; the swap lets the tests write dates in the
// order the files print them.
TDataHora u389_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Turns centavos, the unit of the bank files, into TMoeda. With kUmReal at 10000 one centavo is
// 100 units, so u389_reais(235) is 23500, or 2.35.
TMoeda u389_reais(std::int64_t centavos_) {
    return centavos_ * (kUmReal / 100);
}

// Baseline title for both banks; just the bank code differs. The literal columns of the remittance
// tests come from these values, so an edit here has to be followed there.
void u389_preenche(TgbTitulo& t, const char* banco) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.CodigoCedente = QStringLiteral("987");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Carteira = QStringLiteral("1");
    // Own number for a title used as it stands. The remittance helper and the boleto tests replace
    // it after this call.
    t.NossoNumero = QStringLiteral("345");
    t.SeuNumero = QStringLiteral("PARC 1/3");
    // Differs from SeuNumero so that a test can tell which of the two reached the file. The detail
    // columns checked for these banks hold PARC 1/3, not NF 1001.
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.DataDocumento = u389_dia(1, 3, 2025);
    t.DataVencimento = u389_dia(31, 3, 2025);
    t.ValorDocumento = 150 * kUmReal + 2500;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    // Incomplete postal code: the records are expected to show 89140000, filled with zeros on the
    // right.
    t.Sacado.Endereco.CEP = QStringLiteral("8914");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
}

// One-based and inclusive at both ends. u389_pos(l, 395, 400) is mid(394, 6), the record number at
// the end of a line.
QString u389_pos(const QString& linha, int inicio, int fim) {
    return linha.mid(inicio - 1, fim - inicio + 1);
}

// ---------------------------------------------------------------- boleto side

TEST(Banco389e479Boleto, DigitoCampoLivreECaixas) {
    // One row gives the inputs of a title and the four texts derived from them: digit, free field,
    // agency box and own-number box.
    struct Caso {
        const char* banco;
        const char* agencia;
        const char* nosso_numero;
        const char* cedente;
        const char* digito;
        const char* campo_livre;
        const char* caixa_agencia;
        const char* caixa_nosso_numero;
    };
    // The digits agree with a modulus 11 whose weights run 2 to 9 from the right and start over.
    // Bank 389 includes the agency: 0012 and 0000000345 sum to 47, remainder 3, digit 8. Bank 479
    // uses the own number alone: 123 sums to 16, remainder 5, digit 6. Remainders 0 and 1 give
    // digit 0, as the rows 45 of bank 479 and 12345 of bank 389 show.
    static const Caso casos[] = {
        {"389", "12", "345", "987", "8", "0012000000034580000009872", "0012 / 000000987",
         "00000003458"},
        {"389", "1234", "12345", "4567890", "0", "1234000001234500045678902", "1234 / 004567890",
         "00000123450"},
        {"389", "57", "9999999999", "1", "1", "0057999999999910000000012", "0057 / 000000001",
         "99999999991"},
        // The box carries the 15 digits of the bars.
        {"479", "12", "123", "4567", "6", "0000045670000000000001239", "12/4567-1",
         "000000000000123-6"},
        {"479", "0012", "12345678", "987", "9", "0000009870000000123456789", "0012/987-1",
         "000000012345678-9"},
        {"479", "12", "45", "987", "0", "0000009870000000000000459", "12/987-1",
         "000000000000045-0"},
        {"479", "12", "923456789012345", "987", "4", "0000009879234567890123459", "12/987-1",
         "923456789012345-4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nosso_numero);
        TgbTitulo t;
        u389_preenche(t, c.banco);
        t.Cedente.ContaBancaria.CodigoAgencia = QLatin1String(c.agencia);
        t.NossoNumero = QLatin1String(c.nosso_numero);
        t.Cedente.CodigoCedente = QLatin1String(c.cedente);
        // Two digits, so that the box shows the filling: 17 comes back as "17 ", three characters
        // wide.
        t.Carteira = QStringLiteral("17");
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        // The bank object is made from its class name, TgbBanco389 or TgbBanco479. The null check
        // stops the test before the pointer is used if the name is not known.
        auto banco = cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(c.banco));
        ASSERT_NE(banco, nullptr);
        QString campo;
        // Asked of the bank directly and then again through the bar code. For 389 the parts are
        // agency (4), own number with digit (11), payee code (9) and a closing 2. For 479 they are
        // payee code (9), own number (15) and a closing 9, which is not the check digit: own
        // number 123 has digit 6 and still ends in 9.
        banco->GetCampoLivreCodigoBarra(t, campo);
        EXPECT_EQ(campo, QLatin1String(c.campo_livre));
        EXPECT_EQ(t.CodigoBarras()->Codigo.mid(19), QLatin1String(c.campo_livre));
        // Preset texts must be replaced, not extended, and the kind "DM" must come back empty.
        QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"), carteira,
                especie = QStringLiteral("DM");
        banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
        // Bank 389 fills the agency to four digits and the payee code to nine. Bank 479 prints
        // both as typed, so 12 and 0012 stay different in the box.
        EXPECT_EQ(agencia, QLatin1String(c.caixa_agencia));
        EXPECT_EQ(nosso, QLatin1String(c.caixa_nosso_numero));
        EXPECT_EQ(carteira, QStringLiteral("17 "));
        EXPECT_EQ(especie, QString());
    }
    TgbBanco389 b389;
    TgbBanco479 b479;
    QString nome;
    b389.GetNomeBanco(nome);
    EXPECT_EQ(nome, QStringLiteral("Banco Mercantil Brasil"));
    b479.GetNomeBanco(nome);
    EXPECT_EQ(nome, QStringLiteral("Bank Boston"));
    // Compared as a list, so the order of the names counts as well as their presence.
    const QStringList publicadas{QStringLiteral("GetNomeBanco"),
                                 QStringLiteral("CalcularDigitoNossoNumero"),
                                 QStringLiteral("GetCampoLivreCodigoBarra"),
                                 QStringLiteral("FormatarBoleto"),
                                 QStringLiteral("GerarRemessa"),
                                 QStringLiteral("LerRetorno")};
    EXPECT_EQ(b389.OperacoesPublicadas(), publicadas);
    EXPECT_EQ(b479.OperacoesPublicadas(), publicadas);
}

// ---------------------------------------------------------------- remittances

struct U389Arquivo {
    // Empty when no ErroBoleto was caught; the tests check it first, before they index linhas.
    QString erro;
    bool gerou = false;
    // Recorded apart from linhas: a refused remittance must leave no file, and an empty file would
    // also give no lines.
    bool existe = false;
    QStringList linhas;
};

using U389Ajuste = std::function<void(TgbTitulo&, int)>;

// Writes the remittance of `titulos` titles of a bank (changed by `ajusta`, by index) and reads
// the file back.
U389Arquivo u389_remessa(const char* banco, int titulos, const U389Ajuste& ajusta,
                         TLayoutArquivo layout = laCNAB400) {
    // Deleted on return, so the lines are copied out while the folder still exists.
    QTemporaryDir pasta;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    cob.LayoutArquivo = layout;
    // Fixed date, so the header column 050325 does not depend on the day the test runs.
    cob.DataArquivo = u389_dia(5, 3, 2025);
    cob.NumeroArquivo = 7;
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        u389_preenche(t, banco);
        // Own numbers count up from 345. A message that names 346 therefore points to the second
        // title and proves which one was refused.
        t.NossoNumero = QString::number(345 + i);
        // Runs last, so a case may override the own number as well as the baseline values.
        ajusta(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    U389Arquivo a;
    // Catches the refusals the boleto code raises; other exceptions leave the helper and fail the
    // test. A caught refusal leaves gerou false.
    try {
        a.gerou = cob.GeraArquivoRemessa();
    } catch (const ErroBoleto& e) {
        a.erro = e.mensagem();
    }
    QFile f(cob.NomeArquivo);
    a.existe = f.exists();
    if (a.existe && f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        // Drops the line ending, CR LF or LF, and the empty piece after the last one. Read as
        // Latin-1, a string index is a byte offset in the record.
        for (const QByteArray& l : bytes.split('\n'))
            if (!l.isEmpty())
                a.linhas << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    }
    return a;
}

TEST(Banco389Remessa, CabecalhoDetalheETrailer) {
    for (TLayoutArquivo layout : {laCNAB400}) {
        SCOPED_TRACE(int(layout));
        const U389Arquivo a = u389_remessa(
            "389", 2,
            [](TgbTitulo& t, int) {
                // nothing of these reaches the file: the layout has no place for them
                t.ValorMoraJuros = 5 * kUmReal;
                // Set together with the other amounts so that a value reaching the wrong column
                // would break the run of zeros from 161 to 218.
                t.ValorDesconto = 2 * kUmReal;
                t.DataDesconto = u389_dia(20, 3, 2025);
                t.ValorIOF = 100;
                t.ValorAbatimento = kUmReal;
                t.EspecieDocumento = edDuplicataServico;
                t.AceiteDocumento = adSim;
            },
            layout);
        ASSERT_EQ(a.erro, QString());
        ASSERT_TRUE(a.gerou);
        ASSERT_EQ(a.linhas.size(), 4);
        for (const QString& l : a.linhas)
            EXPECT_EQ(l.size(), 400);
        const QString& h = a.linhas[0];
        // After the literals come agency 0012, the company number filled to fifteen digits and one
        // blank.
        EXPECT_EQ(u389_pos(h, 1, 46),
                  QStringLiteral("01REMESSA01COBRANCA       0012012345678000195 "));
        EXPECT_EQ(u389_pos(h, 47, 100),
                  QStringLiteral("ZENTORIX COMERCIO LTDA        389BANCANTIL      "
                                 "050325"));
        EXPECT_EQ(u389_pos(h, 101, 381).trimmed(), QString());
        EXPECT_EQ(u389_pos(h, 382, 400), QStringLiteral("01600   7    000001"));
        const QString& d = a.linhas[1];
        // Agency at 18 to 21, account in seven digits at 22 to 28, then payee code and its digit
        // in nine, 987 and 1 giving 000009871.
        EXPECT_EQ(u389_pos(d, 1, 37), QStringLiteral("1021234567800019500120098765000009871"));
        EXPECT_EQ(u389_pos(d, 38, 62), QStringLiteral("PARC 1/3                 "));
        // The last four digits of account 98765 come first, 8765, then the own number in ten
        // digits with its check digit 8, and five blanks.
        EXPECT_EQ(u389_pos(d, 63, 82), QStringLiteral("876500000003458     "));
        EXPECT_EQ(u389_pos(d, 83, 126), QStringLiteral("012345678000195"
                                                       "0000000000"
                                                       "1"
                                                       "01"
                                                       "PARC 1/3  "
                                                       "310325"));
        // The kind stays 03 and the acceptance N although the titles were set to service duplicate
        // and accepted. The layout writes these as constants here, so the title's fields do not
        // show.
        EXPECT_EQ(u389_pos(d, 127, 160), QStringLiteral("0000000015025"
                                                        "389"
                                                        "00000"
                                                        "03"
                                                        "N"
                                                        "010325"
                                                        "0000"));
        EXPECT_EQ(u389_pos(d, 161, 218), QString(58, QLatin1Char('0')));
        EXPECT_EQ(u389_pos(d, 219, 234), QStringLiteral("0100012345678909"));
        EXPECT_EQ(u389_pos(d, 235, 274).trimmed(), QStringLiteral("JOSE DA CONCEICAO"));
        EXPECT_EQ(u389_pos(d, 275, 314).trimmed(), QStringLiteral("RUA SAO JOAO 100 SALA 2"));
        EXPECT_EQ(u389_pos(d, 315, 351), QStringLiteral("CENTRO      89140000IBIRAMA        SC"));
        EXPECT_EQ(u389_pos(d, 352, 400), QString(42, QLatin1Char(' ')) + QStringLiteral("1000002"));
        // The second title has own number 346. Its weighted sum is 49, the remainder 5 and the
        // digit 6, so the digit is worked out per title and not carried over from the first.
        EXPECT_EQ(u389_pos(a.linhas[2], 67, 77), QStringLiteral("00000003466"));
        EXPECT_EQ(u389_pos(a.linhas[2], 395, 400), QStringLiteral("000003"));
        EXPECT_EQ(a.linhas[3],
                  QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000004"));
    }
}

TEST(Banco389Remessa, CamposDoDetalhe) {
    struct Caso {
        const char* nome;
        void (*ajusta)(TgbTitulo&);
        int inicio, fim;
        const char* esperado;
    };
    // Values longer than a field lose digits on the left: account 123456789 becomes 3456789 in
    // seven positions and 6789 in four. A one-letter state moves to the right, " S". The largest
    // amount, 99,999,999,999.99, fills its thirteen positions with nines.
    static const Caso casos[] = {
        {"cedente outro", [](TgbTitulo& t) { t.Cedente.TipoInscricao = tiOutro; }, 2, 3, "03"},
        {"sacado empresa", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiPessoaJuridica; }, 219,
         220, "02"},
        {"estado de uma letra",
         [](TgbTitulo& t) { t.Sacado.Endereco.Estado = QStringLiteral("S"); }, 350, 351, " S"},
        {"endereço sem complemento", [](TgbTitulo& t) { t.Sacado.Endereco.Complemento.clear(); },
         275, 314, "RUA SAO JOAO 100                        "},
        {"código do cedente com o dígito",
         [](TgbTitulo& t) {
             // Eight digits plus the check digit fill the nine positions exactly, so neither
             // filling nor cutting takes place.
             t.Cedente.CodigoCedente = QStringLiteral("12345678");
             t.Cedente.DigitoCodigoCedente = QStringLiteral("9");
         },
         29, 37, "123456789"},
        {"conta longa",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("123456789"); },
         22, 28, "3456789"},
        {"últimos dígitos da conta",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("123456789"); },
         63, 66, "6789"},
        {"maior valor do campo",
         [](TgbTitulo& t) { t.ValorDocumento = 99999999999 * kUmReal + 9900; }, 127, 139,
         "9999999999999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const U389Arquivo a = u389_remessa("389", 1, [&](TgbTitulo& t, int) { c.ajusta(t); });
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        EXPECT_EQ(u389_pos(a.linhas[1], c.inicio, c.fim), QLatin1String(c.esperado));
    }
}

TEST(Banco479Remessa, CabecalhoDetalheETrailer) {
    // The three titles cover a discount with date, one without date and none at all. The last two
    // keep the empty cases apart.
    const U389Arquivo a = u389_remessa("479", 3, [](TgbTitulo& t, int i) {
        if (i == 0) {
            t.ValorDesconto = 12 * kUmReal + 3400;
            t.DataDesconto = u389_dia(20, 3, 2025);
            t.ValorIOF = 100;
            t.ValorAbatimento = 10 * kUmReal;
        }
        if (i == 1)
            t.ValorDesconto = 5 * kUmReal;  // a discount without date
    });
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.linhas.size(), 5);
    // Checks width and numbering over the whole file: line index i carries record number i + 1,
    // header and trailer included.
    for (int i = 0; i < a.linhas.size(); ++i) {
        EXPECT_EQ(a.linhas[i].size(), 400);
        EXPECT_EQ(u389_pos(a.linhas[i], 395, 400), QString::number(i + 1).rightJustified(6, u'0'));
    }
    const QString& h = a.linhas[0];
    EXPECT_EQ(u389_pos(h, 1, 46), QStringLiteral("01REMESSA01COBRANCA       00100000987         "));
    EXPECT_EQ(u389_pos(h, 47, 108),
              QStringLiteral("ZENTORIX COMERCIO LTDA        479BANKBOSTON     05032501600BPI"));
    EXPECT_EQ(u389_pos(h, 109, 199).trimmed(), QString());
    EXPECT_EQ(u389_pos(h, 200, 207), QStringLiteral("00000000"));
    EXPECT_EQ(u389_pos(h, 208, 394).trimmed(), QString());

    const QString& d = a.linhas[1];
    EXPECT_EQ(u389_pos(d, 1, 37), QStringLiteral("10212345678000195") + QString(20, u' '));
    EXPECT_EQ(u389_pos(d, 38, 62), QStringLiteral("PARC 1/3                 "));
    // Own number 345 in nine digits, then the discount of 12.34 in nine digits. The same discount
    // returns in thirteen digits from position 165, so the two places must agree.
    EXPECT_EQ(u389_pos(d, 63, 80), QStringLiteral("000000345"
                                                  "000001234"));
    // Occurrence 01 stands at 107 and 108 in this layout, two positions earlier than in the
    // records of bank 389. The document column holds SeuNumero.
    EXPECT_EQ(u389_pos(d, 81, 124),
              QStringLiteral(" R$  ") + QString(20, u' ') + QStringLiteral("301PARC 1/3  310325"));
    // Amount, bank, five zeros, kind RE, acceptance N, issue date, two zeros, two blanks and the
    // discount date: 13+3+5+2+1+6+2+2+6 = 40 positions.
    EXPECT_EQ(u389_pos(d, 125, 164), QStringLiteral("0000000015025"
                                                    "479"
                                                    "00000"
                                                    "RE"
                                                    "N"
                                                    "010325"
                                                    "00"
                                                    "  "
                                                    "200325"));
    // Discount, IOF and rebate in thirteen digits apiece, then the payer's inscription type. The
    // IOF of 100 units is a single centavo.
    EXPECT_EQ(u389_pos(d, 165, 205), QStringLiteral("0000000001234"
                                                    "0000000000001"
                                                    "0000000001000"
                                                    "01"));
    EXPECT_EQ(u389_pos(d, 206, 259).trimmed(), QStringLiteral("00012345678909JOSE DA CONCEICAO"));
    // The district travels inside the address, after a hyphen. That is why the twelve positions
    // before the postal code are expected blank in the next check.
    EXPECT_EQ(u389_pos(d, 260, 296), QStringLiteral("RUA SAO JOAO 100 SALA 2 - CENTRO     "));
    EXPECT_EQ(u389_pos(d, 297, 333),
              QString(12, u' ') + QStringLiteral("89140000IBIRAMA        SC"));
    EXPECT_EQ(u389_pos(d, 334, 394), QString(43, u' ') + QStringLiteral("07") + QString(16, u' '));
    // no discount date is zeros, not the calendar's day zero
    EXPECT_EQ(u389_pos(a.linhas[2], 159, 177), QStringLiteral("000000"
                                                              "0000000000500"));
    EXPECT_EQ(u389_pos(a.linhas[2], 72, 80), QStringLiteral("000000500"));
    // The third title has no discount, so the short discount field is zeros rather than blanks.
    EXPECT_EQ(u389_pos(a.linhas[3], 72, 80), QStringLiteral("000000000"));
    EXPECT_EQ(a.linhas[4], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000005"));
}

TEST(Banco479Remessa, CodigosDoDetalhe) {
    struct Caso {
        const char* nome;
        void (*ajusta)(TgbTitulo&);
        int inicio, fim;
        const char* esperado;
    };
    // Occurrences are read at 107, kinds at 146 as letters, and a kind such as cheque falls to OT.
    // School fees share RE with the baseline title. The acceptance stays N even for an accepted
    // title.
    static const Caso casos[] = {
        {"registrar", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaRegistrar; }, 107, 108, "01"},
        {"baixar", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 107, 108, "02"},
        {"conceder abatimento",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederAbatimento; }, 107, 108, "04"},
        {"cancelar abatimento",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarAbatimento; }, 107, 108, "05"},
        {"número de controle",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, 107, 108, "08"},
        {"protestar", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; }, 107, 108, "09"},
        {"dispensar juros", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 107,
         108, "14"},
        {"cancelar protesto",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; }, 107, 108,
         "18"},
        {"conceder desconto", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         107, 108, "71"},
        {"cancelar desconto", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarDesconto; },
         107, 108, "72"},
        {"alterar vencimento", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarVencimento; },
         107, 108, "74"},
        {"duplicata mercantil", [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataMercantil; },
         146, 147, "DM"},
        {"duplicata de serviço", [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataServico; }, 146,
         147, "DS"},
        {"mensalidade escolar", [](TgbTitulo& t) { t.EspecieDocumento = edMensalidadeEscolar; },
         146, 147, "RE"},
        {"nota de débito", [](TgbTitulo& t) { t.EspecieDocumento = edNotaDebito; }, 146, 147, "ND"},
        {"nota de seguro", [](TgbTitulo& t) { t.EspecieDocumento = edNotaSeguro; }, 146, 147, "NS"},
        {"cheque", [](TgbTitulo& t) { t.EspecieDocumento = edCheque; }, 146, 147, "OT"},
        {"aceite ignorado", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, 148, 148, "N"},
        {"sacado outro", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 204, 205, "03"},
        {"endereço sem complemento",
         [](TgbTitulo& t) {
             // Street, number and complement are joined with blanks before " - " is added. An
             // empty complement therefore leaves two blanks in front of the hyphen, and the
             // expected text keeps them.
             t.Sacado.Endereco.Rua = QStringLiteral("Rua A");
             t.Sacado.Endereco.Numero = QStringLiteral("10");
             t.Sacado.Endereco.Complemento.clear();
         },
         260, 296, "RUA A 10  - CENTRO                   "},
        {"maior desconto do primeiro campo",
         [](TgbTitulo& t) { t.ValorDesconto = 9999999 * kUmReal + 9900; }, 72, 80, "999999999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const U389Arquivo a = u389_remessa("479", 1, [&](TgbTitulo& t, int) { c.ajusta(t); });
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        EXPECT_EQ(u389_pos(a.linhas[1], c.inicio, c.fim), QLatin1String(c.esperado));
    }
}

TEST(Banco389e479Remessa, RecusadasSemArquivo) {
    struct Caso {
        const char* banco;
        const char* nome;
        U389Ajuste ajusta;
        TLayoutArquivo layout;
        const char* mensagem;
    };
    // Wraps a change so that it touches the second title alone, with valid ones before and after
    // it. The inner lambda holds muda by value, because the parameter is gone by the time the case
    // runs.
    const auto no_segundo = [](std::function<void(TgbTitulo&)> muda) {
        return [muda](TgbTitulo& t, int i) {
            if (i == 1)
                muda(t);
        };
    };
    // Missing due and issue dates are refused, unlike a missing discount date, which is written as
    // zeros. The amount limits follow the field widths: 100,000,000,000.00 needs fourteen digits
    // where thirteen fit, and a discount of 10,000,000.00 needs ten where the short field of bank
    // 479 has nine.
    const Caso casos[] = {
        {"389", "título de outro banco no segundo", no_segundo([](TgbTitulo& t) {
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341"));
         }),
         laCNAB400, "Titulo não pertence ao banco 389 - Banco Mercantil Brasil"},
        {"479", "título de outro banco no segundo", no_segundo([](TgbTitulo& t) {
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("389"));
         }),
         laCNAB400, "Titulo não pertence ao banco 479 - Bank Boston"},
        // a write-off would reach the bank as a new registration
        {"389", "baixa", no_segundo([](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }),
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 346"},
        {"389", "protesto", no_segundo([](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; }),
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 346"},
        {"389", "CNAB 240", [](TgbTitulo&, int) {}, laCNAB240,
         "CNAB400 é o único layout de cobrança disponível para o banco 389 - Banco Mercantil Brasil"},
        {"389", "outro layout", [](TgbTitulo&, int) {}, laOutro,
         "CNAB400 é o único layout de cobrança disponível para o banco 389 - Banco Mercantil Brasil"},
        {"479", "débito em conta",
         no_segundo([](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; }), laCNAB400,
         "Ocorrência não disponível para Bank Boston"},
        {"479", "CNAB 240", [](TgbTitulo&, int) {}, laCNAB240,
         "CNAB400 é o único layout de cobrança disponível para o banco 479 - Bank Boston"},
        {"479", "outro layout", [](TgbTitulo&, int) {}, laOutro,
         "CNAB400 é o único layout de cobrança disponível para o banco 479 - Bank Boston"},
        {"389", "sem vencimento", no_segundo([](TgbTitulo& t) { t.DataVencimento = 0; }), laCNAB400,
         "Data de vencimento não informada em remessa - Nosso número: 346"},
        {"479", "sem vencimento", no_segundo([](TgbTitulo& t) { t.DataVencimento = 0; }), laCNAB400,
         "Data de vencimento não informada em remessa - Nosso número: 346"},
        {"389", "sem emissão", no_segundo([](TgbTitulo& t) { t.DataDocumento = 0; }), laCNAB400,
         "Data de emissão não informada em remessa - Nosso número: 346"},
        {"479", "sem emissão", no_segundo([](TgbTitulo& t) { t.DataDocumento = 0; }), laCNAB400,
         "Data de emissão não informada em remessa - Nosso número: 346"},
        {"389", "valor de cem bilhões",
         no_segundo([](TgbTitulo& t) { t.ValorDocumento = 100000000000 * kUmReal; }), laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 346"},
        {"479", "desconto de dez milhões",
         no_segundo([](TgbTitulo& t) { t.ValorDesconto = 10000000 * kUmReal; }), laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 346"},
        {"479", "valor negativo", no_segundo([](TgbTitulo& t) { t.ValorIOF = -100; }), laCNAB400,
         "Valor negativo em remessa - Nosso número: 346"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        // Three titles per case. The layout cases leave the titles valid, so their refusal can
        // come from nothing but the layout.
        const U389Arquivo a = u389_remessa(c.banco, 3, c.ajusta, c.layout);
        // Decoded as UTF-8 because of the accents; the whole text is compared, including the own
        // number that identifies the title.
        EXPECT_EQ(a.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.gerou);
        // The second title is refused after a good one, so this also checks that no half-written
        // file stays behind.
        EXPECT_FALSE(a.existe);
    }
}

// ---------------------------------------------------------------- returns

QStringList u389_fixture(const char* nome) {
    // The path hangs on the environment variable ZX_SOURCE_DIR. Without it the string starts at
    // /tests and the sample files are not found.
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno389_479/") +
                                QLatin1String(nome));
}

// The message of a refusal, empty when the file was read.
QString u389_le(TgbCobranca& cob, const char* banco, const QStringList& linhas) {
    // The name is there for the messages: the refusal of a file that is no return quotes
    // retorno.ret. The content comes from the lines passed in.
    cob.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        // Fills the caller's object. Titles read before a refusal stay in it, and the refusal
        // tests count them.
        cob.LerRetorno(QLatin1String(banco), linhas);
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return {};
}

// Writes a text over a line of the file at a 1-based position.
QStringList u389_troca(QStringList linhas, int linha, int posicao, const char* texto) {
    // The line index counts from 0 and the position from 1, so (bom, 0, 77, "341") overwrites 77
    // to 79 of the first line. The text replaces as many characters as it has, which keeps the
    // record at 400. The list is passed by value, so the caller's copy stays whole.
    linhas[linha].replace(posicao - 1, int(qstrlen(texto)), QLatin1String(texto));
    return linhas;
}

TEST(Retorno389, TitulosComOCodigoDoBancoValoresEDatas) {
    TgbCobranca cob;
    // An empty message means the file was read without refusal; the checks below would say little
    // without that.
    ASSERT_EQ(u389_le(cob, "389", u389_fixture("bom_389.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, u389_dia(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 4);  // the record of type 4 is passed over

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("389"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0012"));
    EXPECT_EQ(pago.Cedente.CodigoCedente, QStringLiteral("000009871"));
    EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("PARC 345"));
    // Ten digits as they stand in the file, with the leading zeros and without a check digit,
    // whereas the payee code above does carry its digit.
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("0000000345"));
    // 2.35, since the file gives centavos. This and the next two checks cover fields that the loop
    // below does not compare for every title.
    EXPECT_EQ(pago.ValorDespesaCobranca, u389_reais(235));
    EXPECT_EQ(pago.ValorMoraJuros, u389_reais(150));
    EXPECT_EQ(pago.ValorOutrosCreditos, u389_reais(40));
    EXPECT_EQ(pago.DataCredito, u389_dia(13, 3, 2025));

    struct Caso {
        const char* codigo;
        std::int64_t valor, iof, abatimento, desconto;
        TDataHora ocorrencia;
    };
    // One row per title in file order, amounts in centavos. The third row has its own occurrence
    // date, 11 March, which a date taken from the header would miss.
    const Caso casos[] = {
        {"06", 10150, 0, 0, 0, u389_dia(12, 3, 2025)},
        {"02", 5000, 12, 300, 250, u389_dia(12, 3, 2025)},
        {"03", 7500, 0, 0, 0, u389_dia(11, 3, 2025)},
        {"09", 7500, 0, 0, 0, u389_dia(12, 3, 2025)},
    };
    // The count of four was asserted above, so the index stays inside both the titles and the
    // rows.
    for (int i = 0; i < 4; ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.codigo);
        const TgbTitulo& t = cob.Titulos.Items(i);
        // The bank gives its codes no kinds: the code tells a payment from an entry.
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(c.codigo));
        // Even 06 and 02 come back as the general type with an empty description. Code that
        // handles returns of this bank has to look at OcorrenciaOriginal.
        EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString());
        EXPECT_EQ(t.ValorDocumento, u389_reais(c.valor));
        EXPECT_EQ(t.ValorIOF, u389_reais(c.iof));
        EXPECT_EQ(t.ValorAbatimento, u389_reais(c.abatimento));
        EXPECT_EQ(t.ValorDesconto, u389_reais(c.desconto));
        EXPECT_EQ(t.DataOcorrencia, c.ocorrencia);
        if (i > 0) {
            // "000000" is no date; blank other credits are none
            EXPECT_EQ(t.DataCredito, 0);
            EXPECT_EQ(t.ValorOutrosCreditos, 0);
        }
    }
    // Matches the general type above: with no table of codes there is nothing to translate them
    // with.
    EXPECT_TRUE(TgbBanco389().TabelaOcorrencias().empty());
}

TEST(Retorno479, TitulosComOsTiposDoBanco) {
    TgbCobranca cob;
    ASSERT_EQ(u389_le(cob, "479", u389_fixture("bom_479.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, u389_dia(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 8);

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.ValorMoraJuros, u389_reais(150));
    EXPECT_EQ(pago.ValorIOF, u389_reais(12));
    EXPECT_EQ(pago.ValorDesconto, u389_reais(250));

    struct Caso {
        const char* codigo;
        TTipoOcorrencia tipo;
        const char* nosso_numero;
        std::int64_t valor;
        TDataHora credito;
    };
    // One row per title in file order. Settlement codes 06, 24 and 29 carry a credit date and the
    // others have 0. Code 12 maps to the general type.
    const Caso casos[] = {
        {"06", toRetornoLiquidado, "000000123", 10150, u389_dia(13, 3, 2025)},
        {"02", toRetornoRegistroConfirmado, "000000124", 5000, 0},
        {"03", toRetornoRegistroRecusado, "000000125", 7500, 0},
        {"90", toRetornoBaixado, "000000126", 7500, 0},
        {"12", toRetornoOutrasOcorrencias, "000000127", 7500, 0},
        {"24", toRetornoLiquidadoEmCartorio, "000000128", 7500, u389_dia(14, 3, 2025)},
        {"29", toRetornoLiquidadoParcialmente, "000000129", 7500, u389_dia(14, 3, 2025)},
        {"92", toRetornoBaixaPorProtesto, "000000130", 7500, 0},
    };
    // Eight rows match the eight titles asserted above, so casos[i] stays in range.
    for (int i = 0; i < cob.Titulos.Count(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.codigo);
        const TgbTitulo& t = cob.Titulos.Items(i);
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(c.codigo));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo);
        EXPECT_EQ(t.NossoNumero, QLatin1String(c.nosso_numero));
        // The last three digits of the own number recur in SeuNumero and in the payer's name, so a
        // field taken from the neighbouring record would show as a mismatch.
        EXPECT_EQ(t.SeuNumero.trimmed(),
                  QStringLiteral("PARC ") + QLatin1String(c.nosso_numero).right(3));
        EXPECT_EQ(t.ValorDocumento, u389_reais(c.valor));
        EXPECT_EQ(t.DataOcorrencia, u389_dia(12, 3, 2025));
        EXPECT_EQ(t.DataCredito, c.credito);
        EXPECT_EQ(t.Sacado.Nome.trimmed(),
                  QStringLiteral("JOSE DA CONCEICAO ") + QLatin1String(c.nosso_numero).right(3));
        // the payee of every title is the header's, whatever the detail holds
        EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("00004567"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("479"));
        EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    }
    // The same kinds are offered to the return window.
    const auto tabela = TgbBanco479().TabelaOcorrencias();
    // Searches the table in order and falls back to the general type. Code 12 would therefore pass
    // either as an entry of that type or as no entry.
    const auto tipo_de = [&](const char* codigo) {
        for (const OcorrenciaBanco& o : tabela)
            if (o.codigo == QLatin1String(codigo))
                return o.tipo;
        return toRetornoOutrasOcorrencias;
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tipo_de(c.codigo), c.tipo) << c.codigo;
    // Codes 09 and 36 are not among the eight titles, so these two checks reach table entries the
    // sample file does not use.
    EXPECT_EQ(tipo_de("09"), toRetornoBaixado);
    EXPECT_EQ(tipo_de("36"), toRetornoDespesasProtesto);
}

TEST(Retorno389e479, ArquivosRecusadosComAMensagemDoBanco) {
    struct Caso {
        const char* banco;
        const char* nome;
        QStringList linhas;
        QString mensagem;
        // Titles left in the object after the refusal. Reading goes line by line, so those ahead
        // of the bad line remain: a fault in the second detail leaves one.
        int titulos;
        TLayoutArquivo layout;
    };
    // Built at run time because the broken files are made from the good ones of both banks, and
    // some messages depend on their length.
    std::vector<Caso> casos;
    for (const char* banco : {"389", "479"}) {
        const bool b389 = banco == QLatin1String("389");
        const QStringList bom = u389_fixture(b389 ? "bom_389.ret" : "bom_479.ret");
        QStringList sem_trailer = bom;
        sem_trailer.removeLast();
        QStringList curta = bom;
        // Index 2 is the third line, the second detail. Cutting one character gives 399, and the
        // message counts lines from 1.
        curta[2].chop(1);
        // Adds a row for the current bank. The layout defaults to laCNAB400, the value expected
        // even for the empty file; the 240-character line overrides it.
        const auto caso = [&](const char* nome, QStringList linhas, const QString& mensagem,
                              int titulos, TLayoutArquivo layout = laCNAB400) {
            casos.push_back({banco, nome, std::move(linhas), mensagem, titulos, layout});
        };
        caso("vazio", {}, QStringLiteral("O retorno está vazio. Não há dados para processar"), 0);
        // Nineteen characters of text and 221 blanks make 240. The width is refused and the layout
        // is left as laOutro.
        caso("240", {QStringLiteral("02RETORNO01COBRANCA") + QString(221, u' ')},
             QStringLiteral("Tamanho de registro inválido: 240"), 0, laOutro);
        caso("outro banco", u389_troca(bom, 0, 77, "341"),
             QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                 .arg(QLatin1String(banco), b389 ? QStringLiteral("Banco Mercantil Brasil")
                                                 : QStringLiteral("Bank Boston")),
             0);
        // The eight characters cover 2 to 9, which turns the return mark of the header into a
        // remittance mark.
        caso("não é retorno", u389_troca(bom, 0, 2, "1REMESSA"),
             QStringLiteral("retorno.ret não é um arquivo de retorno de cobrança"), 0);
        // the last detail is read, and the missing trailer refused
        caso("sem trailer", sem_trailer,
             QStringLiteral("Linha %1: o retorno termina sem o trailer do arquivo")
                 .arg(bom.size() - 1),
             b389 ? 4 : 8);
        caso("linha curta", curta, QStringLiteral("Linha 3: tamanho de registro inválido: 399"), 1);
        caso(
            "valor em branco", u389_troca(bom, 2, 153, "             "),
            QStringLiteral("Linha 3: o campo Valor do título (posições 153 a 165) não é um número: "
                           "\"             \""),
            1);
        // 31 February: six digits, but no calendar date. It stands in the first detail, so no
        // title has been stored yet.
        caso("data inválida", u389_troca(bom, 1, 111, "310225"),
             QStringLiteral(
                 "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data "
                 "válida: \"310225\""),
             0);
    }
    const QStringList bom389 = u389_fixture("bom_389.ret");
    const QStringList bom479 = u389_fixture("bom_479.ret");
    casos.push_back({"389", "número do arquivo em letras", u389_troca(bom389, 0, 390, "4A"),
                     QStringLiteral("Linha 1: o campo Número do arquivo de retorno (posições 390 a "
                                    "394) não é um número: \"4A\""),
                     0, laCNAB400});
    // Two blanks over the front of the field leave digits behind them, and that is still refused.
    // The message quotes the thirteen characters as found.
    casos.push_back({"389", "juros em branco", u389_troca(bom389, 1, 267, "  "),
                     QStringLiteral("Linha 2: o campo Juros de mora (posições 267 a 279) não é um "
                                    "número: \"  00000000150\""),
                     0, laCNAB400});
    // Index 3 is the fourth line, the third detail, which is why two titles remain.
    casos.push_back(
        {"479", "ocorrência em letras", u389_troca(bom479, 3, 109, "X3"),
         QStringLiteral("Linha 4: o campo Código de ocorrência (posições 109 a 110) não "
                        "é um número: \"X3\""),
         2, laCNAB400});
    // Day 32 in a detail's credit date. Here a bad date stops the reading, while six zeros count
    // as no date.
    casos.push_back(
        {"479", "crédito inválido", u389_troca(bom479, 1, 286, "320325"),
         QStringLiteral("Linha 2: o campo Data do crédito (posições 286 a 291) não é uma "
                        "data válida: \"320325\""),
         0, laCNAB400});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        TgbCobranca cob;
        EXPECT_EQ(u389_le(cob, c.banco, c.linhas), c.mensagem);
        // Checks what a caller finds after a failed read: the object may hold titles although a
        // message was returned.
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
    }
}

TEST(Retorno389e479, DatasDeDoisDigitosEDataZero) {
    struct Caso {
        const char* banco;
        int linha, posicao;
        const char* data;
        TDataHora esperada;
        bool arquivo;  // the file's date, or the first title's credit date
    };
    // Two-digit years split between 69 and 70: 311269 is 2069 and 010170 is 1970. Six zeros give
    // 0, the value for no date, and the file is still accepted.
    static const Caso casos[] = {
        {"389", 0, 95, "311269", u389_dia(31, 12, 2069), true},
        {"389", 0, 95, "010170", u389_dia(1, 1, 1970), true},
        {"389", 0, 95, "000000", 0, true},
        {"389", 1, 296, "000000", 0, false},
        {"479", 0, 95, "311269", u389_dia(31, 12, 2069), true},
        {"479", 1, 286, "000000", 0, false},
        {"479", 1, 286, "010170", u389_dia(1, 1, 1970), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.data);
        TgbCobranca cob;
        const QStringList bom = u389_fixture(
            QLatin1String(c.banco) == QLatin1String("389") ? "bom_389.ret" : "bom_479.ret");
        // One field of a good file is changed per row, and the read must succeed before a date is
        // compared; after a refusal there might be no first title to look at.
        ASSERT_EQ(u389_le(cob, c.banco, u389_troca(bom, c.linha, c.posicao, c.data)), QString());
        // The flag picks the place the changed column feeds: the header date at 95, or the credit
        // date of the first detail, at 296 for bank 389 and 286 for bank 479.
        EXPECT_EQ(c.arquivo ? cob.DataArquivo : cob.Titulos.Items(0).DataCredito, c.esperada);
    }
}

// ---------------------------------------------------------------- printed boleto

TEST(Banco389e479Boleto, PdfComBarrasLidasPeloZbarimg) {
    for (const char* banco : {"389", "479"}) {
        SCOPED_TRACE(banco);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbTitulo t;
        u389_preenche(t, banco);
        t.NossoNumero = QStringLiteral("12345");
        QString lido;
        // A fatal failure inside the helper ends just the helper. This macro ends the test as
        // well, so lido is not checked after a failed reading.
        ASSERT_NO_FATAL_FAILURE(le_barras_boleto(t, pasta.path(), lido));
        // The bar code opens with the three-digit bank code, so this shows that the bars read
        // belong to the bank of this round.
        EXPECT_EQ(lido.left(3), QLatin1String(banco));
    }
}

}  // namespace
}  // namespace zx::test
