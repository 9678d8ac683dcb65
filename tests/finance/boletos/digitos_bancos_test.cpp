// Every bank's bars keep the own number whole or refuse it: a number one digit longer than the
// bank's place stops the barcode naming the number, where cut on the left it would give the
// bars of another title.

#include "finance/boletos/gbCobranca.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zx {
namespace {

struct CasoDigitos {
    const char* banco;
    const char* carteira;
    const char* convenio;
    const char* layout;
    const char* agencia;
    int largura;              // digits of the own number in the bars
    const char* prefixo;      // what the bank lets stand before them (its agreement)
};

const CasoDigitos kCasosDigitos[] = {
    {"001", "17", "1234567", "BANCO DO BRASIL", "1234", 10, "1234567"},
    {"001", "17", "123456", "BANCO DO BRASIL", "1234", 5, "123456"},
    {"756", "01/019", "123456", "", "1234", 11, ""},
    {"021", "", "", "", "1234", 8, ""},
    {"033", "", "", "", "123", 13, ""},
    {"104", "14", "", "SIGCB", "1234", 15, ""},
    {"104", "24", "", "SICOB", "1234", 10, ""},
    // SICOB wallets 11 and 12 print "82" and "9" before the number.
    {"104", "11", "", "SICOB", "1234", 8, ""},
    {"104", "12", "", "SICOB", "1234", 9, ""},
    {"237", "09", "", "", "1234", 11, ""},
    {"275", "", "", "", "1234", 13, ""},
    {"291", "", "", "", "123", 13, ""},
    {"320", "", "", "", "1234", 15, ""},
    {"341", "109", "", "", "1234", 8, ""},
    {"353", "", "", "", "1234", 7, ""},
    {"389", "", "", "", "1234", 10, ""},
    // 394 and 745 register 14 and 12 digits in their files: the bars take no more.
    {"394", "", "", "", "1234", 14, ""},
    {"409", "", "", "", "1234", 15, ""},
    {"422", "", "", "", "1234", 9, ""},
    {"479", "", "", "", "1234", 15, ""},
    {"745", "", "", "", "1234", 12, ""},
};

void preenche_digitos(TgbTitulo& t, const CasoDigitos& c, const QString& nosso_numero) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(c.banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QLatin1String(c.agencia);
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t.Carteira = QLatin1String(c.carteira);
    t.Convenio = QLatin1String(c.convenio);
    t.TipoLayout = QLatin1String(c.layout);
    t.DataVencimento = data_hora(QDate(2025, 3, 10));
    t.ValorDocumento = moeda(100);
    t.NossoNumero = nosso_numero;
}

// The bars of the case's title with `nosso_numero`.
QString barras_digitos(const CasoDigitos& c, const QString& nosso_numero) {
    TgbTitulo t;
    preenche_digitos(t, c, nosso_numero);
    return t.CodigoBarras()->Codigo;
}

TEST(DigitosBancos, AnOwnNumberPastTheBanksPlaceIsRefusedAndOneThatFitsGivesItsBars) {
    for (const CasoDigitos& c : kCasosDigitos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.layout + " " + c.convenio);
        const QString prefixo = QLatin1String(c.prefixo);
        // The longest that fits, and one digit more.
        const QString cabe = prefixo + QStringLiteral("1") + QString(c.largura - 1, u'0');
        const QString longo = prefixo + QStringLiteral("1") + QString(c.largura, u'0');
        QString barras;
        EXPECT_NO_THROW(barras = barras_digitos(c, cabe));
        EXPECT_EQ(barras.size(), 44);
        try {
            const QString lidas = barras_digitos(c, longo);
            ADD_FAILURE() << "bars made: " << lidas.toStdString();
        } catch (const ErroBoleto& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Nosso número '%1' não cabe nos %2 dígitos do boleto do banco %3")
                                                    .arg(longo)
                                                    .arg(c.largura)
                                                    .arg(QLatin1String(c.banco))))
                << e.mensagem().toStdString();
        }
    }
}

// The account, agency and payee code are held to their places the same way.
TEST(DigitosBancos, AnAccountOrAgencyPastItsPlaceIsRefused) {
    struct Caso {
        const char* banco;
        const char* campo;
        void (*muda)(TgbTitulo&);
    };
    const Caso casos[] = {
        {"237", "Conta", [](TgbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345678"); }},
        {"237", "Agência", [](TgbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12345"); }},
        {"341", "Conta", [](TgbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("123456"); }},
        {"341", "Agência", [](TgbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12345"); }},
        {"021", "Conta", [](TgbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("123456789012"); }},
        {"479", "Código do cedente", [](TgbTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("1234567890"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.campo);
        const CasoDigitos* base = nullptr;
        for (const CasoDigitos& d : kCasosDigitos) {
            if (qstrcmp(d.banco, c.banco) == 0 && !base) {
                base = &d;
            }
        }
        ASSERT_NE(base, nullptr);
        TgbTitulo t;
        preenche_digitos(t, *base, QLatin1String(base->prefixo) + QStringLiteral("1"));
        c.muda(t);
        try {
            (void)t.CodigoBarras();
            ADD_FAILURE() << "bars made";
        } catch (const ErroBoleto& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(c.campo) + QStringLiteral(" '"))) << e.mensagem().toStdString();
        }
    }
}

}  // namespace
}  // namespace zx
