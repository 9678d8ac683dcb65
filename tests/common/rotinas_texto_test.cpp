/*
 * Runs the text, number and date routines on fixed inputs and compares the exact results. Routines
 * that turn one text into another sit in the table kTextos, which a single test walks through; the
 * others are called directly. Two tests change state shared by the whole program, the default
 * locale and the clock relogio, and set it again before they end so that later tests aren't
 * affected.
 */
#include "common/rotinas_texto.h"

#include "common/relogio.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace zx {
namespace {

// f takes just the text, so a routine with more arguments is wrapped in a lambda that fixes them;
// rotina only names the row when a check fails.
struct CasoTexto {
    const char* rotina;
    std::function<QString(const QString&)> f;
    const char* entrada;
    const char* saida;
};

// Centring "abc" in 6 gives 7 characters, because the 3 missing ones are rounded up to 2 spaces on
// each side. Each special character is replaced by one space, so the length of the address stays
// the same.
const CasoTexto kTextos[] = {
    {"completa_zeros_direita", [](auto& t) { return completa_zeros_direita(t, 5); }, "12", "12000"},
    {"completa_espacos_esquerda", [](auto& t) { return completa_espacos_esquerda(t, 5); }, "ab",
     "   ab"},
    {"completa_espacos_direita (never cuts)",
     [](auto& t) { return completa_espacos_direita(t, 2); }, "abcd", "abcd"},
    {"centraliza_texto", [](auto& t) { return centraliza_texto(t, 6); }, "abc", "  abc  "},
    {"extrai_somente_numeros", extrai_somente_numeros, "12.345-6/7é", "1234567"},
    {"extrai_numeros_virgula_ponto", extrai_numeros_virgula_ponto, "R$ 1.234,56", "1.234,56"},
    {"extrai_numeros_virgula", extrai_numeros_virgula, "R$ 1.234,56", "1234,56"},
    {"extrai_letras_numeros", extrai_letras_numeros, "Ação-12 b", "Ao12b"},
    {"extrai_alfanumericos", extrai_alfanumericos, "x_Y-9", "xY9"},
    {"filtra_codigo_barras without letters", [](auto& t) { return filtra_codigo_barras(t, false); },
     "78-9A*1,2", "789*1,2"},
    {"filtra_codigo_barras with letters", [](auto& t) { return filtra_codigo_barras(t, true); },
     "78-9A*1,2É", "789A*1,2"},
    {"remove_aspas_simples", remove_aspas_simples, "D'Ávila", "DÁvila"},
    {"remove_espacos", remove_espacos, " a b ", "ab"},
    {"substitui_caracteres_especiais", substitui_caracteres_especiais, "Rua #1, nº 2.",
     "Rua  1, n  2."},
    {"substitui_quebra_linha", substitui_quebra_linha, "a\r\nb\r\nc\n", "a b c\n"},
    {"remove_acentos", remove_acentos, "Ação Índio Über", "Acao Indio Uber"},
    {"converte_maiusculas", converte_maiusculas, "ação ñ x", "AÇÃO ñ X"},
    {"remove_espacos_finais", remove_espacos_finais, "  a b \t\r\n", "  a b"},
    {"remove_espacos_finais of blanks", remove_espacos_finais, "   ", ""},
    {"formata_data_mes_dia_ano", formata_data_mes_dia_ano, "05/03/2024 10:00:00", "03/05/2024"},
};

TEST(RotinasTexto, TextRoutines) {
    for (const auto& c : kTextos) {
        SCOPED_TRACE(c.rotina);
        EXPECT_EQ(c.f(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida));
    }
    EXPECT_EQ(escolhe_texto(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_TRUE(verifica_texto_em_variant(QStringLiteral("x"), QVariant(QStringList{"a", "x"})));
    EXPECT_TRUE(verifica_texto_em_variant(QStringLiteral("x"), QVariant(QStringLiteral("x"))));
    // A number is not turned into text for the comparison, so 1 doesn't match "1".
    EXPECT_FALSE(verifica_texto_em_variant(QStringLiteral("1"), QVariant(1)));
    EXPECT_FALSE(verifica_texto_em_variant(QStringLiteral("x"), QVariant()));
}

TEST(RotinasTexto, NumbersWhateverTheLocale) {
    // English writes a decimal point, so a comma in the results can't come from the default
    // locale.
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(formata_valor_duas_casas(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(formata_valor_duas_casas(2.567), QStringLiteral("2,56"));  // cut, not rounded
    EXPECT_EQ(formata_valor_duas_casas(3), QStringLiteral("3"));
    // The cut goes towards zero for negative values too.
    EXPECT_EQ(formata_valor_duas_casas(-1234.999), QStringLiteral("-1234,99"));
    QLocale::setDefault(QLocale::c());
    // Twelve instalments at 2 % on 1000: 1000 × 0.02 / (1 − 1.02^−12) is about 94.56.
    EXPECT_NEAR(calcula_valor_parcela(12, 2, 1000), 94.56, 0.005);
    // No instalments or no interest would make that divisor zero, so both give 0.
    EXPECT_EQ(calcula_valor_parcela(0, 2, 1000), 0);
    EXPECT_EQ(calcula_valor_parcela(12, 0, 1000), 0);
    // The exponent comes first: 1.5 × 1.5 × 1.5 = 3.375.
    EXPECT_DOUBLE_EQ(calcula_potencia(3, 1.5), 3.375);
}

// The folder of installed programs holds their bin folder (isql-fb and the like).
TEST(RotinasTexto, TheProgramsFolderIsAFolderOfPrograms) {
    const QString pasta = busca_pasta_arquivos_programas();
    // An empty folder name would turn the next check into "/bin", which exists, and let it pass.
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/bin")).isDir());
}

TEST(RotinasTexto, Dates) {
    EXPECT_EQ(monta_data_dia_mes(31, QStringLiteral("15/04/2024"), false),
              QStringLiteral("30/04/2024"));
    // The flag moves to the next month before the day is fitted, so 31 stays 31 in May; from
    // December it runs into January 2025, and 30 becomes 29 in February 2024. A day that fits is
    // written without leading zeros.
    EXPECT_EQ(monta_data_dia_mes(31, QStringLiteral("15/04/2024"), true),
              QStringLiteral("31/5/2024"));
    EXPECT_EQ(monta_data_dia_mes(5, QStringLiteral("15/12/2024"), true),
              QStringLiteral("5/1/2025"));
    EXPECT_EQ(monta_data_dia_mes(30, QStringLiteral("10/01/2024"), true),
              QStringLiteral("29/02/2024"));
    EXPECT_EQ(calcula_ultimo_dia_mes(QDate(2023, 2, 10)), QDate(2023, 2, 28));
    EXPECT_EQ(calcula_ultimo_dia_mes(QDate(2024, 12, 31)), QDate(2024, 12, 31));
    EXPECT_EQ(calcula_primeiro_dia_mes(QDate(2024, 12, 31)), QDate(2024, 12, 1));
    EXPECT_EQ(busca_nome_mes(3), QStringLiteral("Março"));
    EXPECT_EQ(busca_nome_mes(13), QString());

    const auto original = relogio;
    relogio = [] { return QDateTime(QDate(2024, 12, 20), QTime(9, 0)); };
    // With today at 20 December, 25 is still ahead in this month, while 20 itself already moves to
    // January. The days 29 and 0 give back today's date.
    EXPECT_EQ(calcula_proxima_data_dia(25), QDate(2024, 12, 25));
    EXPECT_EQ(calcula_proxima_data_dia(20), QDate(2025, 1, 20));
    EXPECT_EQ(calcula_proxima_data_dia(29), QDate(2024, 12, 20));
    EXPECT_EQ(calcula_proxima_data_dia(0), QDate(2024, 12, 20));
    // The routine also leaves the clock's day, month and year in these globals.
    EXPECT_EQ(dia_data, 20);
    EXPECT_EQ(mes_data, 12);
    EXPECT_EQ(ano_data, 2024);
    relogio = original;
}

}  // namespace
}  // namespace zx
