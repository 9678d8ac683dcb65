// Banks 085 and 756 where they part from bank 001: the boleto's free field and boxes, and the
// CNAB 240 records of mixed collections, read back from the written file by position.

#include "finance/boletos/banks/gbCob001.h"
#include "finance/boletos/gbCobranca.h"
#include "finance/boletos/remessa240_teste.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zx {
namespace {

// Builds a complete title for bank 085 or 756 and compares what the bank makes of it with expected
// text. The boleto test asks the bank's class directly for the free field and boxes. The
// remittance tests go through b85_remessa, which writes one title per layout tag and returns the
// file's lines, and then compare fields by line and position, both counted from 1. Each test
// overrides only the fields it is about, after the common ones are filled in.
void b85_preenche(TgbTitulo& t, const char* banco, const char* layout) {
    t.TipoLayout = QString::fromLatin1(layout);
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Cooperativa Exemplo");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QString::fromLatin1(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("Ana");
    t.Convenio = QStringLiteral("123456");
    t.NossoNumero = QStringLiteral("12345600000000123");
    t.NumeroDocumento = QStringLiteral("D1");
    t.Carteira = QStringLiteral("01");
    t.CarteiraCodigo = QStringLiteral("1");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = data_hora(QDate(2025, 3, 1));
    t.DataVencimento = data_hora(QDate(2025, 3, 10));
    t.ValorDocumento = 100 * kUmReal;
}

// Bank 085 joins convênio, own number and carteira as they come: 6 + 17 + 2 = 25 places, but an
// own number of 11 gives 19 and one of 3 gives 11. Bank 756 fills fixed places instead: own number
// 11, agency 1234, account 00098765 and carteira 2. With carteira 16 or 18 and own number 123, the
// first 11 are convênio 123456 and 00123.
TEST(Banco085e756Boleto, FreeFieldAndBoxesAsEachBankKeepsThem) {
    const struct {
        const char* caso;
        const char* banco;
        const char* layout;
        const char* convenio;
        const char* nosso_numero;
        const char* carteira;
        const char* campo_livre;
        // The digits shown for 756 agree with weights 9 down to 2 from the right, repeated, and
        // the remainder by 11. For 123 that is 3x9 + 2x8 + 1x7 = 50, which leaves 6; for
        // 12345678901 the sum is 252, which leaves 10, printed as X.
        const char* caixa_nosso_numero;
        const char* caixa_carteira;
    } casos[] = {
        {"085 one-character carteira leaves a blank", "085", "VIACREDI", "123456",
         "12345600000000123", "1", "123456123456000000001231 ", "12345600000000123", "1 "},
        {"085 neither number fitted: 11 digits give 19", "085", "CECRED", "123456", "12345600123",
         "01",
         "12345612345600123"
         "01",
         "00000012345600123", "01"},
        {"085 a short own number is shown in 17 digits", "085", "VIACREDI", "123456", "123", "09",
         "12345612309", "00000000000000123", "09"},
        {"756 carteira 16 by agreement", "756", "", "123456", "123", "16",
         "1234560012312340009876516", "00000000123-6", "16"},
        {"756 carteira 18 by agreement", "756", "OUTRO", "123456", "123", "18",
         "1234560012312340009876518", "00000000123-6", "18"},
        {"756 carteira 01 takes the own number whole", "756", "OUTRO", "123456", "12345678901",
         "01", "1234567890112340009876501", "12345678901-X", "01"},
        {"756 any tag keeps two places of carteira", "756", "CECRED", "123456", "12345600123", "17",
         "1234560012312340009876517", "12345600123-4", "17"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TgbTitulo t;
        b85_preenche(t, c.banco, c.layout);
        t.Convenio = QString::fromLatin1(c.convenio);
        t.NossoNumero = QString::fromLatin1(c.nosso_numero);
        t.Carteira = QString::fromLatin1(c.carteira);
        auto banco = cria_classe_banco(QStringLiteral("TgbBanco") + QString::fromLatin1(c.banco));
        ASSERT_TRUE(banco);
        QString campo;
        // Called on the bank's class and not through the barcode, so a result shorter than 25
        // places can be compared as it is.
        banco->GetCampoLivreCodigoBarra(t, campo);
        EXPECT_EQ(campo, QString::fromLatin1(c.campo_livre));
        QString agencia, nosso, carteira, especie;
        banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
        // The digit after the account is the 3 of the cedente code, not the 0 of the account; the
        // two differ in b85_preenche so that a mix-up shows.
        EXPECT_EQ(agencia, QStringLiteral("1234-5 / 98765-3"));
        EXPECT_EQ(nosso, QString::fromLatin1(c.caixa_nosso_numero));
        EXPECT_EQ(carteira, QString::fromLatin1(c.caixa_carteira));
        EXPECT_EQ(especie, QStringLiteral("DM"));
    }
}

using B85Ajuste = std::function<void(TgbTitulo&, int)>;

std::vector<QByteArray> b85_remessa(const char* banco, const std::vector<const char*>& layouts,
                                    const B85Ajuste& ajuste) {
    return test::remessa240_linhas(QStringLiteral("r.rem"), 3, QDateTime(QDate(2025, 3, 2), QTime(9, 0, 0)),
                                   [&](TgbCobranca& cobranca) {
                                       for (int i = 0; i < static_cast<int>(layouts.size()); ++i) {
                                           TgbTitulo t;
                                           b85_preenche(t, banco, layouts[static_cast<std::size_t>(i)]);
                                           // Sixteen digits and the index make the 17 of a full
                                           // own number, which holds for up to ten titles; index
                                           // 10 would make it 18.
                                           t.NossoNumero = QStringLiteral("1234560000000012") + QString::number(i);
                                           // Runs after the defaults, so it can replace any of
                                           // them, and before the title is added, so the change
                                           // reaches the file.
                                           ajuste(t, i);
                                           cobranca.Titulos.AdicionaCopia(t);
                                       }
                                   });
}

// The fine on the second title only: its segment R follows its own Q; the first title's tag
// alone decides the interest code of titles without interest.
TEST(Banco085Remessa, MixedTitlesKeepTheirOwnSegmentsAndTheFirstTag) {
    // The third title differs in several ways at once. With no agency digit its agency field is
    // expected as "01234 ", a blank keeping the place, and its amount of 0.01 shows in the trailer
    // sum whether cents are kept.
    const auto l = b85_remessa("085", {"VIACREDI", "CECRED", "CECRED"}, [](TgbTitulo& t, int i) {
        if (i == 1)
            t.ValorMulta = 350 * kUmReal / 100;
        if (i == 2) {
            t.Carteira = QStringLiteral("11");
            t.EmissaoBoleto = ebBancoReemite;
            t.Cedente.ContaBancaria.DigitoAgencia.clear();
            t.ValorDocumento = 1 * kUmReal / 100;
        }
    });
    // Two headers, then P and Q for each of three titles plus one R, then two trailers: 11 lines.
    // ASSERT, because the positions below are read from lines up to 11.
    ASSERT_EQ(l.size(), 2u + 7u + 2u);
    // Two of the values, split up. The fine in segment R is code 1, date 11032025, the day after
    // the due date, and 000000000000350 for 3.50. The batch trailer carries 9 twice, for the seven
    // title records with the batch's own header and trailer, and then 20001 for 200.01.
    const std::vector<std::tuple<int, int, int, std::string>> campos = {
        {3, 1, 14, "0850001300001P"},
        {4, 1, 14, "0850001300002Q"},
        {5, 1, 14, "0850001300003P"},
        {6, 1, 14, "0850001300004Q"},
        {7, 1, 14, "0850001300005R"},
        {8, 1, 14, "0850001300006P"},
        {9, 1, 14, "0850001300007Q"},
        {7, 66, 89, "111032025000000000000350"},
        // no interest on any: the first title is VIACREDI, so "0" for all three
        {3, 118, 141, std::string(24, '0')},
        {5, 118, 141, std::string(24, '0')},
        {8, 118, 141, std::string(24, '0')},
        // carteira 11 has no rule of its own: the own number, the issue code and the agency
        {8, 38, 62, "12345600000000122   11141"},
        {8, 101, 106, "01234 "},
        {3, 101, 106, "012345"},
        // trailers: both counts, the sum of 100.00 + 100.00 + 0.01
        {10, 18, 46, "00000900000900000000000020001"},
        {11, 18, 35, "000001000011000000"},
    };
    for (const auto& [linha, de, ate, esperado] : campos)
        EXPECT_EQ(test::remessa240_campo(l, linha, de, ate), esperado)
            << "line " << linha << " positions " << de << "-" << ate;
}

// The seven places are protest code, two digits of days, write-off code and three places of days.
// With protest after 10 days and write-off after 30 they read 1, 10, 1 and " 30". Without protest
// the first four begin 3, 00; without write-off the code is 2 and its days stay blank.
TEST(Banco085Remessa, ProtestIsAlwaysCodeOneAndWriteOffDaysRightAligned) {
    const struct {
        int protesto, baixa;
        const char* campos;  // 221-227
    } casos[] = {
        {3, 0, "1032   "},  {6, 0, "1062   "},   {0, 5, "3001  5"},
        {0, 45, "3001 45"}, {0, 120, "3001120"}, {10, 30, "1101 30"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campos);
        const auto l = b85_remessa("085", {"VIACREDI"}, [&](TgbTitulo& t, int) {
            // Zero means the date is left unset, which is a different case from a date equal to
            // the due date.
            if (c.protesto)
                t.DataProtesto = t.DataVencimento + c.protesto;
            if (c.baixa)
                t.DataBaixa = t.DataVencimento + c.baixa;
        });
        EXPECT_EQ(test::remessa240_campo(l, 3, 221, 227), c.campos);
    }
}

// The records carry bank code 001 although the title belongs to 756, and the name in the file
// header is VIACREDI filled with blanks to 30 places.
TEST(Banco756Remessa, BankOneRecordsWithTheCooperativeOwnFields) {
    const auto l = b85_remessa("756", {"BANCO DO BRASIL", "OUTRO"}, [](TgbTitulo& t, int i) {
        // Replaces the 17-digit number with one of 11, to which the file adds the digit:
        // 12345600123 is written with 4 and 12345600124 with 2.
        t.NossoNumero = QStringLiteral("1234560012") + QString::number(3 + i);
        if (i == 1)
            t.CarteiraCodigo.clear();
        t.ValorMulta = 2 * kUmReal;  // no segment R in this layout, fine or not
        // Interest goes on the first title only, so the second shows the same field as 24 zeros.
        // The first reads code 1, date 11032025 and 000000000000150 for 1.50.
        if (i == 0) {
            t.ValorMoraJuros = 150 * kUmReal / 100;
            t.DataMoraJuros = t.DataVencimento + 1;
        }
    });
    // Two headers, P and Q for each title and two trailers make 8 lines; a segment R for the fines
    // would make it 10.
    ASSERT_EQ(l.size(), 2u + 4u + 2u);
    const std::vector<std::tuple<int, int, int, std::string>> campos = {
        {1, 1, 8, "00100000"},
        {1, 103, 132, "VIACREDI                      "},
        {1, 164, 166, "083"},
        {2, 14, 16, "042"},
        {3, 1, 14, "0010001300001P"},
        {4, 1, 14, "0010001300002Q"},
        {5, 1, 14, "0010001300003P"},
        {6, 1, 14, "0010001300004Q"},
        // the own number with its digit; the carteira code, a blank when there is none
        {3, 38, 58, "123456001234        1"},
        {5, 38, 58, "123456001242         "},
        {3, 101, 106, "012345"},
        {3, 118, 141, "111032025000000000000150"},
        {5, 118, 141, std::string(24, '0')},
        {7, 18, 29, "000006000006"},
        {8, 18, 35, "000001000008      "},
    };
    // EXPECT goes on after a mismatch, so one run lists each field that is off, with its line and
    // positions.
    for (const auto& [linha, de, ate, esperado] : campos)
        EXPECT_EQ(test::remessa240_campo(l, linha, de, ate), esperado)
            << "line " << linha << " positions " << de << "-" << ate;
}

}  // namespace
}  // namespace zx
