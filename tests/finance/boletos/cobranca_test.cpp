// The boleto core: fitting and check-digit routines, the due-date factor, the barcode with its
// bars and typed line, the bank registry's messages and the remittance file the collection writes.
#include "finance/boletos/gbCobranca.h"

#include "support/processos_teste.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <set>

using namespace zx;

namespace {

QString b_msg(const std::function<void()>& chamada) {
    try {
        chamada();
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return QStringLiteral("<sem erro>");
}

TDataHora b_dia(int d, int m, int a) {
    return data_hora(QDate(a, m, d));
}

// The test's own check digits, written apart from the library's.
int b_mod10(const std::string& s) {
    int soma = 0;
    bool dois = true;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        int p = (*it - '0') * (dois ? 2 : 1);
        soma += p > 9 ? p - 9 : p;
        dois = !dois;
    }
    return (10 - soma % 10) % 10;
}

int b_dv_geral(const std::string& s43) {
    int soma = 0, peso = 2;
    for (auto it = s43.rbegin(); it != s43.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d >= 10 ? 1 : d;
}

// Rebuilds the 44 digits from a typed line and checks its three field digits.
std::string b_codigo_da_linha(const QString& linha) {
    std::string d;
    for (const QChar c : linha)
        if (c.isDigit())
            d += static_cast<char>(c.unicode());
    EXPECT_EQ(d.size(), 47u) << linha.toStdString();
    if (d.size() != 47)
        return {};
    EXPECT_EQ(b_mod10(d.substr(0, 9)), d[9] - '0');
    EXPECT_EQ(b_mod10(d.substr(10, 10)), d[20] - '0');
    EXPECT_EQ(b_mod10(d.substr(21, 10)), d[31] - '0');
    return d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) +
           d.substr(21, 10);
}

// A bank class of the test's own, to see what the core does around whatever a bank answers.
struct BRespostaBanco {
    bool gerou = true;
    QStringList registros;
    bool falha = false;
};
BRespostaBanco b_resposta;
std::atomic<int> b_vivos{0};

class BBancoTeste : public TgbClasseBanco {
public:
    explicit BBancoTeste(QStringList operacoes) : operacoes_(std::move(operacoes)) { ++b_vivos; }
    ~BBancoTeste() override { --b_vivos; }
    QStringList OperacoesPublicadas() const override { return operacoes_; }
    void GetNomeBanco(QString& nome) override { nome = QStringLiteral("BANCO DE TESTE"); }
    void CalcularDigitoNossoNumero(const TgbTitulo&, QString& digito) override {
        digito = QStringLiteral("7");
    }
    void GetCampoLivreCodigoBarra(const TgbTitulo& t, QString& campo) override {
        campo = t.Convenio;
    }
    bool GerarRemessa(TgbCobranca&, QStringList& remessa) override {
        if (b_resposta.falha)
            throw ErroBoleto(QStringLiteral("recusado pelo banco de teste"));
        remessa += b_resposta.registros;
        return b_resposta.gerou;
    }
    bool LerRetorno(TgbCobranca& c, const QStringList& linhas) override {
        c.Titulos.Clear();
        TgbTitulo t;
        t.NossoNumero = linhas.value(0);
        c.Titulos.AdicionaCopia(t);
        return true;
    }

private:
    QStringList operacoes_;
};

void b_registra_bancos_teste() {
    static const bool feito = [] {
        const QStringList todas = {"GetNomeBanco", "CalcularDigitoNossoNumero",
                                   "GetCampoLivreCodigoBarra", "GerarRemessa", "LerRetorno"};
        registra_classe_banco("TgbBanco991",
                              [todas] { return std::make_unique<BBancoTeste>(todas); });
        registra_classe_banco("TgbBanco992",
                              [] { return std::make_unique<BBancoTeste>(QStringList{}); });
        return true;
    }();
    (void)feito;
}

TEST(BoletoRotinas, FormatarDigitosMascarasECodigoDoBanco) {
    struct Caso {
        const char* texto;
        int largura;
        bool esquerda;
        QChar preenche;
        const char* esperado;
    };
    static const Caso formatar[] = {
        {"ação", 6, true, u' ', "ACAO  "},   {"Ação nº 5?", 10, true, u' ', "ACAO N  5 "},
        {"123456", 4, false, u'0', "3456"},  {"12", 4, true, u'0', "1200"},
        {"12", 5, false, u'0', "00012"},     {"", 4, false, u'0', "0000"},
        {"7", 3, false, u'-', "  7"},        {"  São João \t", 10, true, u' ', "SAO JOAO  "},
        {"çÑüßÅ€", 6, true, u' ', "CNU   "}, {"a-b/c.d,e(f)", 12, true, u' ', "A-B/C.D,E(F)"},
    };
    for (const Caso& c : formatar) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Formatar(QString::fromUtf8(c.texto), c.largura, c.esquerda, c.preenche),
                  QString::fromUtf8(c.esperado));
    }

    struct Digito {
        const char* rotina;
        QString resultado;
        const char* esperado;
    };
    const Digito digitos[] = {
        {"Modulo10 0", Modulo10("0"), "0"},
        {"Modulo10 261533", Modulo10("261533"), "4"},
        {"Modulo10 001900000", Modulo10("001900000"), "9"},
        {"Modulo11 0000", Modulo11("0000", 9, false), "0"},
        {"Modulo11 0000 resto", Modulo11("0000", 9, true), "0"},
        {"Modulo11 001", Modulo11("001", 9, false), "9"},
        {"Modulo11 base 7", Modulo11("12345678", 7, true), "6"},
        {"Pesos9a2 12345678901", Modulo11Pesos9a2("12345678901"), "10"},
        {"Pesos9a2 12345600123", Modulo11Pesos9a2("12345600123"), "4"},
        {"Base7 0000000001", Modulo11Base7("0000000001"), "9"},
        {"Base7 0000000000", Modulo11Base7("0000000000"), "0"},
        {"CPF", FormatarComMascara("!000\\.000\\.000\\-00;0; ", "12345678901"), "123.456.789-01"},
        {"CNPJ", FormatarComMascara("!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195"),
         "12.345.678/0001-95"},
        {"CEP", FormatarComMascara("00000-000;0; ", "12345678"), "12345-678"},
        {"CEP curto", FormatarComMascara("00000-000;0; ", "8914"), "8914 -   "},
    };
    for (const Digito& d : digitos) {
        SCOPED_TRACE(d.rotina);
        EXPECT_EQ(d.resultado, QString::fromUtf8(d.esperado));
    }
    EXPECT_EQ(b_msg([] { Modulo10("12a"); }), QStringLiteral("'12a' não é um número válido"));

    struct Codigo {
        const char* dado;
        const char* codigo;
        const char* digito;
    };
    static const Codigo codigos[] = {
        {"1", "001", "9"},    {"01", "001", "9"},  {"001", "001", "9"},
        {"0001", "001", "9"}, {"", "", ""},        {"0", "", ""},
        {"000", "", ""},      {"p01", "P01", "9"}, {"756", "756", "0"},
    };
    for (const Codigo& c : codigos) {
        SCOPED_TRACE(c.dado);
        TgbBanco banco;
        banco.DefineCodigo("237");
        banco.DefineCodigo(c.dado);
        EXPECT_EQ(banco.Codigo(), c.codigo);
        EXPECT_EQ(banco.Digito(), c.digito);
    }
}

// Every field of a title but Convenio, as one text.
QString b_ficha(const TgbTitulo& t) {
    QStringList f = {t.TipoLayout,
                     QString::number(t.TipoOcorrencia),
                     t.OcorrenciaOriginal,
                     t.DescricaoOcorrenciaOriginal,
                     t.MotivoRejeicaoComando,
                     t.DescricaoMotivoRejeicaoComando,
                     t.LocalPagamento,
                     t.SeuNumero,
                     t.NossoNumero,
                     t.NumeroDocumento,
                     t.Carteira,
                     t.CarteiraCodigo,
                     QString::number(t.AceiteDocumento),
                     QString::number(t.EspecieDocumento),
                     QString::number(t.EmissaoBoleto),
                     t.Instrucoes.join('|'),
                     t.Cedente.CodigoCedente,
                     t.Cedente.DigitoCodigoCedente};
    for (const TgbPessoa* p : {static_cast<const TgbPessoa*>(&t.Cedente), &t.Sacado}) {
        const TgbEndereco& e = p->Endereco;
        const TgbContaBancaria& c = p->ContaBancaria;
        f << QString::number(p->TipoInscricao) << p->NumeroCPFCGC << p->Nome << e.Rua << e.Numero
          << e.Complemento << e.Bairro << e.Cidade << e.EMail << e.Estado << e.CEP
          << c.Banco.Codigo() << c.CodigoAgencia << c.DigitoAgencia << c.NumeroConta
          << c.DigitoConta << c.NomeCliente;
    }
    for (TDataHora d :
         {t.DataProcessamento, t.DataDocumento, t.DataVencimento, t.DataOcorrencia, t.DataCredito,
          t.DataAbatimento, t.DataDesconto, t.DataMoraJuros, t.DataProtesto, t.DataBaixa})
        f << QString::number(d);
    for (TMoeda v :
         {t.ValorDocumento, t.ValorDespesaCobranca, t.ValorAbatimento, t.ValorDesconto,
          t.ValorMoraJuros, t.ValorMulta, t.ValorIOF, t.ValorOutrasDespesas, t.ValorOutrosCreditos})
        f << QString::number(v);
    return f.join(';');
}

TEST(BoletoRotinas, CopiaDeTituloGuardaOConvenioDaCopiaEDataEmDias) {
    TgbTitulo t;
    t.Convenio = "1234567";
    t.NossoNumero = "123";
    t.Cedente.ContaBancaria.Banco.DefineCodigo("1");
    t.Sacado.Endereco.CEP = "89140000";
    t.ValorMulta = moeda(2.005);
    t.DataVencimento = b_dia(10, 3, 2025);
    t.DefineInstrucoes({"linha 1", "linha 2"});
    TgbCobranca c;
    TgbTitulo& copia = c.Titulos.AdicionaCopia(t);
    EXPECT_TRUE(copia.Convenio.isEmpty());
    // Every other field comes along: each gets a value of its own first.
    TgbTitulo cheio;
    int n = 0;
    const auto proximo = [&n] { return QStringLiteral("v%1").arg(++n); };
    for (QString* c :
         {&cheio.TipoLayout, &cheio.OcorrenciaOriginal, &cheio.DescricaoOcorrenciaOriginal,
          &cheio.MotivoRejeicaoComando, &cheio.DescricaoMotivoRejeicaoComando,
          &cheio.LocalPagamento, &cheio.SeuNumero, &cheio.NossoNumero, &cheio.NumeroDocumento,
          &cheio.Carteira, &cheio.CarteiraCodigo, &cheio.Cedente.CodigoCedente,
          &cheio.Cedente.DigitoCodigoCedente})
        *c = proximo();
    for (TgbPessoa* p : {static_cast<TgbPessoa*>(&cheio.Cedente), &cheio.Sacado}) {
        p->TipoInscricao = tiOutro;
        for (QString* c : {&p->NumeroCPFCGC, &p->Nome, &p->Endereco.Rua, &p->Endereco.Numero,
                           &p->Endereco.Complemento, &p->Endereco.Bairro, &p->Endereco.Cidade,
                           &p->Endereco.EMail, &p->Endereco.Estado, &p->Endereco.CEP,
                           &p->ContaBancaria.CodigoAgencia, &p->ContaBancaria.DigitoAgencia,
                           &p->ContaBancaria.NumeroConta, &p->ContaBancaria.DigitoConta,
                           &p->ContaBancaria.NomeCliente})
            *c = proximo();
        p->ContaBancaria.Banco.DefineCodigo(QString::number(100 + n));
    }
    for (TDataHora* d :
         {&cheio.DataProcessamento, &cheio.DataDocumento, &cheio.DataVencimento,
          &cheio.DataOcorrencia, &cheio.DataCredito, &cheio.DataAbatimento, &cheio.DataDesconto,
          &cheio.DataMoraJuros, &cheio.DataProtesto, &cheio.DataBaixa})
        *d = 45000 + ++n;
    for (TMoeda* v : {&cheio.ValorDocumento, &cheio.ValorDespesaCobranca, &cheio.ValorAbatimento,
                      &cheio.ValorDesconto, &cheio.ValorMoraJuros, &cheio.ValorMulta,
                      &cheio.ValorIOF, &cheio.ValorOutrasDespesas, &cheio.ValorOutrosCreditos})
        *v = 10000 * ++n + 1;
    cheio.TipoOcorrencia = toRetornoLiquidado;
    cheio.AceiteDocumento = adSim;
    cheio.EspecieDocumento = edWarrant;
    cheio.EmissaoBoleto = ebBancoNaoReemite;
    cheio.DefineInstrucoes({"a", "b"});
    cheio.Convenio = "7654321";
    TgbTitulo& copia_cheia = c.Titulos.AdicionaCopia(cheio);
    EXPECT_EQ(b_ficha(copia_cheia), b_ficha(cheio));
    EXPECT_NE(b_ficha(copia_cheia), b_ficha(TgbTitulo()));
    EXPECT_TRUE(copia_cheia.Convenio.isEmpty());
    EXPECT_EQ(copia.NossoNumero, "123");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), "001");
    EXPECT_EQ(copia.Sacado.Endereco.CEP, "89140000");
    EXPECT_EQ(copia.Instrucoes, QStringList({"linha 1", "linha 2"}));
    EXPECT_EQ(copia.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(copia.ValorMulta, 20050);
    EXPECT_EQ(centavos(copia.ValorMulta), 201);
    EXPECT_EQ(centavos(-20050), -201);
    EXPECT_EQ(centavos(moeda(1234.56)), 123456);
    EXPECT_EQ(copia.DataVencimento, 45726);
    EXPECT_EQ(data_de(copia.DataVencimento), QDate(2025, 3, 10));
    EXPECT_FALSE(data_de(0).isValid());
    EXPECT_EQ(DiasEntreDatas(b_dia(13, 3, 2025), b_dia(10, 3, 2025)), 3);
    EXPECT_EQ(momento_de(data_hora(QDateTime(QDate(2025, 3, 10), QTime(18, 30)))),
              QDateTime(QDate(2025, 3, 10), QTime(18, 30)));
}

TEST(BoletoFatorVencimento, RecomecaEm1000Em22De02De2025) {
    struct Caso {
        TDataHora data;
        const char* fator;
    };
    const Caso casos[] = {
        {b_dia(7, 10, 1997), "0000"},       {b_dia(3, 7, 2000), "1000"},
        {b_dia(1, 1, 2020), "8121"},        {b_dia(20, 2, 2025), "9998"},
        {b_dia(21, 2, 2025), "9999"},       {b_dia(22, 2, 2025), "1000"},
        {b_dia(23, 2, 2025), "1001"},       {b_dia(1, 3, 2025), "1007"},
        {b_dia(31, 12, 2025), "1312"},      {b_dia(13, 10, 2049), "9999"},
        {b_dia(14, 10, 2049), "1000"},      {0, "0000"},
        {b_dia(1, 1, 2020) + 0.75, "8121"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(data_de(c.data).toString("dd/MM/yyyy").toStdString());
        EXPECT_EQ(CalcularFatorVencimento(c.data), c.fator);
    }
    EXPECT_EQ(
        b_msg([] { CalcularFatorVencimento(b_dia(6, 10, 1997)); }),
        QStringLiteral(
            "O vencimento 06/10/1997 é anterior a 07/10/1997, o início do fator de vencimento"));
}

TEST(BoletoCodigoBarras, CodigoLinhaDigitavelBarrasEImagem) {
    struct Caso {
        const char* codigo;
        const char* linha;
    };
    static const Caso casos[] = {
        {"00197812100000123450000001234567000000000117",
         "00190.00009 01234.567004 00000.001172 7 81210000012345"},
        {"00191100000000123450000001234567000000000117",
         "00190.00009 01234.567004 00000.001172 1 10000000012345"},
        {"23799000000000000000000000000000000000000000",
         "23790.00009 00000.000000 00000.000000 9 00000000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        TgbCobCodBar cb;
        cb.Codigo = c.codigo;
        EXPECT_EQ(cb.LinhaDigitavel(), c.linha);
        const std::string de_volta = b_codigo_da_linha(cb.LinhaDigitavel());
        EXPECT_EQ(de_volta, c.codigo);
        EXPECT_EQ(b_dv_geral(de_volta.substr(0, 4) + de_volta.substr(5)), de_volta[4] - '0');
        const QString padrao = cb.PadraoBarras();
        ASSERT_EQ(padrao.size(), 4 + 44 * 5 + 3);
        EXPECT_TRUE(padrao.startsWith("0000"));
        EXPECT_TRUE(padrao.endsWith("100"));
        // Each pair of digits interleaved: bars from the first, spaces from the second; every
        // digit has exactly two wide elements.
        static const char* i25[] = {"00110", "10001", "01001", "11000", "00101",
                                    "10100", "01100", "00011", "10010", "01010"};
        for (int par = 0; par < 22; ++par) {
            const QString bloco = padrao.mid(4 + par * 10, 10);
            QString barras, espacos;
            for (int k = 0; k < 5; ++k) {
                barras += bloco[2 * k];
                espacos += bloco[2 * k + 1];
            }
            EXPECT_EQ(barras, i25[c.codigo[2 * par] - '0']) << "par " << par;
            EXPECT_EQ(espacos, i25[c.codigo[2 * par + 1] - '0']) << "par " << par;
        }
        const QImage img = cb.Imagem();
        EXPECT_EQ(img.size(), QSize(405, 50));
        // The start is narrow bar, narrow space, narrow bar, narrow space; the stop ends wide,
        // narrow, narrow bar on the last column.
        for (int y : {0, 49}) {
            EXPECT_EQ(img.pixel(0, y), qRgb(0, 0, 0));
            EXPECT_EQ(img.pixel(1, y), qRgb(255, 255, 255));
            EXPECT_EQ(img.pixel(2, y), qRgb(0, 0, 0));
            EXPECT_EQ(img.pixel(3, y), qRgb(255, 255, 255));
            EXPECT_EQ(img.pixel(404, y), qRgb(0, 0, 0));
            EXPECT_EQ(img.pixel(403, y), qRgb(255, 255, 255));
            EXPECT_EQ(img.pixel(400, y), qRgb(0, 0, 0));
        }
    }

    TgbCobCodBar letra;
    letra.Codigo = "0019781210000012345000000123456700000000011X";
    EXPECT_EQ(letra.PadraoBarras(), "Erro");
    EXPECT_FALSE(letra.Imagem().isNull());
    TgbCobCodBar impar;
    impar.Codigo = "123";
    EXPECT_EQ(impar.PadraoBarras(),
              "0000"
              "0100101001"
              "0111000010"
              "100");
}

TEST(BoletoCodigoBarras, RecusasEMensagensDoBanco) {
    b_registra_bancos_teste();
    // Bank 991 (the test's) answers its free field from Convenio; bank 001 is the real one.
    struct Caso {
        const char* banco;
        TMoeda valor;
        const char* convenio;
        const char* carteira;
        TDataHora vencimento;
        const char* mensagem;  // null: the code below
        const char* codigo;
    };
    const TDataHora v2020 = b_dia(1, 1, 2020), v2025 = b_dia(22, 2, 2025);
    const Caso casos[] = {
        {"998", 12345 * 100, "0000001234567000000000117", "17", v2025,
         "Os boletos para o banco 998 não estão disponíveis", nullptr},
        {"992", 12345 * 100, "0000001234567000000000117", "17", v2025,
         "A geração de código de barras para títulos do banco 992 não está disponível", nullptr},
        {"1", 10000000000LL * 100, "1234567", "17", v2025,
         "Código de barras inválido para o banco 001, nosso número 1: o valor do documento (R$ "
         "100.000.000,00) "
         "deve estar entre R$ 0,00 e R$ 99.999.999,99",
         nullptr},
        {"991", 10000000000LL * 100, "0000001234567000000000117", "17", v2025,
         "Código de barras inválido para o banco 991, nosso número 1: o valor do documento (R$ "
         "100.000.000,00) "
         "deve estar entre R$ 0,00 e R$ 99.999.999,99",
         nullptr},
        {"991", -100, "0000001234567000000000117", "17", v2025,
         "Código de barras inválido para o banco 991, nosso número 1: o valor do documento (R$ "
         "-0,01) "
         "deve estar entre R$ 0,00 e R$ 99.999.999,99",
         nullptr},
        {"991", 12345 * 100, "0000001234567000000000", "17", v2025,
         "Código de barras inválido para o banco 991, nosso número 1: o campo livre do banco tem "
         "22 caracteres em vez "
         "de 25 (\"0000001234567000000000\")",
         nullptr},
        {"991", 12345 * 100, "00000012345670000000001170", "17", v2025,
         "Código de barras inválido para o banco 991, nosso número 1: o campo livre do banco tem "
         "26 caracteres em vez "
         "de 25 (\"00000012345670000000001170\")",
         nullptr},
        // Bank 001 with a seven-digit agreement and another carteira gives 19 digits.
        {"001", 12345 * 100, "1234567", "19", v2025,
         "Código de barras inválido para o banco 001, nosso número 1: o campo livre do banco tem "
         "19 caracteres em vez "
         "de 25 (\"0000000000000000119\")",
         nullptr},
        {"991", 9999999999LL * 100, "0000001234567000000000117", "17", v2025, nullptr,
         "99194100099999999990000001234567000000000117"},
        {"991", 12345 * 100, "0000001234567000000000117", "17", v2020, nullptr,
         "99191812100000123450000001234567000000000117"},
        {"001", 12345 * 100, "1234567", "17", v2020, nullptr,
         "00197812100000123450000001234567000000000117"},
        {"001", 12345 * 100, "1234567", "17", v2025, nullptr,
         "00191100000000123450000001234567000000000117"},
        {"001", 0, "1234567", "17", v2025, nullptr, "00199100000000000000000001234567000000000117"},
        {"001", 123456 * 100, "1234567", "17", 0, nullptr,
         "00197000000001234560000001234567000000000117"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + (c.codigo ? c.codigo : c.mensagem));
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.DefineCodigo(c.banco);
        t.TipoLayout = "BANCO DO BRASIL";
        t.NossoNumero = "1";
        t.ValorDocumento = c.valor;
        t.Convenio = c.convenio;
        t.Carteira = c.carteira;
        t.DataVencimento = c.vencimento;
        if (c.mensagem) {
            EXPECT_EQ(b_msg([&] { t.CodigoBarras(); }), QString::fromUtf8(c.mensagem));
            continue;
        }
        const std::unique_ptr<TgbCobCodBar> cb = t.CodigoBarras();
        EXPECT_EQ(cb->Codigo, c.codigo);
        const std::string c44 = cb->Codigo.toStdString();
        EXPECT_EQ(c44[4] - '0', b_dv_geral(c44.substr(0, 4) + c44.substr(5)));
        EXPECT_EQ(b_codigo_da_linha(cb->LinhaDigitavel()), c44);
        EXPECT_EQ(cb->Imagem().size(), QSize(405, 50));
    }

    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.DefineCodigo("991");
    t.DataVencimento = b_dia(1, 1, 2020);
    // A letter in a free field of 25 characters is not refused: the bars say "Erro".
    t.Convenio = "000000123456700000000011X";
    EXPECT_EQ(t.CodigoBarras()->PadraoBarras(), "Erro");
    EXPECT_EQ(b_vivos.load(), 0);
}

// A general check remainder of 0 or 1 gives the digit 1: titles whose value walks through every
// remainder, each digit confirmed by the test's own routine.
TEST(BoletoCodigoBarras, DigitoGeralDe1a9) {
    b_registra_bancos_teste();
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.DefineCodigo("991");
    t.Convenio = "0000001234567000000000117";
    t.DataVencimento = b_dia(1, 1, 2020);
    std::set<char> vistos;
    for (int cents = 0; cents < 40; ++cents) {
        t.ValorDocumento = cents * 100;
        const std::string c = t.CodigoBarras()->Codigo.toStdString();
        ASSERT_EQ(c.size(), 44u);
        EXPECT_EQ(c[4] - '0', b_dv_geral(c.substr(0, 4) + c.substr(5))) << c;
        vistos.insert(c[4]);
    }
    EXPECT_EQ(vistos, (std::set<char>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}));
}

TEST(BoletoRegistro, MensagensDeClasseEOperacaoAusentes) {
    b_registra_bancos_teste();
    struct Caso {
        const char* operacao;
        const char* banco;
        const char* mensagem;
    };
    static const Caso casos[] = {
        {"Nome", "", "O banco 000 não está disponível"},
        {"Nome", "998", "O banco 998 não está disponível"},
        {"Nome", "p01", "O banco P01 não está disponível"},
        {"Nome", "992", "O nome do banco 992 não está disponível"},
        {"Nome", "991", nullptr},
        {"Digito", "998", "Os boletos para o banco 998 não estão disponíveis"},
        {"Digito", "992",
         "O cálculo do dígito do nosso número para o banco 992 não está disponível"},
        {"Remessa", "998",
         "Processamento de arquivos remessa / retorno para o banco 998 não está disponível"},
        {"Remessa", "992", "A geração de arquivo remessa para o banco 992 não está disponível"},
        {"Retorno", "998",
         "Processamento de arquivos remessa / retorno para o banco 998 não está disponível"},
        {"Retorno", "992", "A leitura de arquivo retorno para o banco 992 não está disponível"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.operacao) + " " + c.banco);
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.DefineCodigo(c.banco);
        TgbCobranca cob;
        cob.Titulos.AdicionaCopia(t);
        const std::string op = c.operacao;
        const QString msg = b_msg([&] {
            if (op == "Nome")
                EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), "BANCO DE TESTE");
            else if (op == "Digito")
                t.CalculaDigitoNossoNumero();
            else if (op == "Remessa")
                cob.GeraArquivoRemessa();
            else
                cob.LerRetorno(c.banco, {"linha"});
        });
        EXPECT_EQ(msg, c.mensagem ? QString::fromUtf8(c.mensagem) : QStringLiteral("<sem erro>"));
        EXPECT_EQ(b_vivos.load(), 0);
    }
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.DefineCodigo("991");
    EXPECT_EQ(t.CalculaDigitoNossoNumero(), "7");
    TgbCobranca cob;
    EXPECT_TRUE(cob.LerRetorno("991", {"12345"}));
    ASSERT_EQ(cob.Titulos.Count(), 1);
    EXPECT_EQ(cob.Titulos.Items(0).NossoNumero, "12345");
}

TEST(BoletoRemessa, GravaSoRegistrosInteirosEmWindows1252ComCrLf) {
    b_registra_bancos_teste();
    const QString r240 = QString(239, u'0') + QStringLiteral("Ç");
    const QString r400 = QStringLiteral("€") + QString(398, u'9') + QStringLiteral("→");
    const QByteArray b240 = QByteArray(239, '0') + "\xC7";
    const QByteArray b400 = "\x80" + QByteArray(398, '9') + "?";
    struct Caso {
        const char* nome;
        BRespostaBanco resposta;
        TTipoMovimento movimento;
        const char* mensagem;  // null: the file is written
        QByteArray bytes;
        TTipoMovimento movimento_depois;
    };
    const Caso casos[] = {
        {"240",
         {true, {r240, r240, r240}},
         tmRetorno,
         nullptr,
         b240 + "\r\n" + b240 + "\r\n" + b240 + "\r\n",
         tmRemessa},
        {"400", {true, {r400}}, tmRetornoTeste, nullptr, b400 + "\r\n", tmRemessa},
        {"teste",
         {true, {r400, r400}},
         tmRemessaTeste,
         nullptr,
         b400 + "\r\n" + b400 + "\r\n",
         tmRemessaTeste},
        {"curto",
         {true, {r240, r240.left(239)}},
         tmRetorno,
         "O arquivo remessa do banco 991 não foi gravado: a linha 2 tem 239 caracteres; cada "
         "registro deve ter 240 ou "
         "400 caracteres",
         {},
         tmRemessa},
        {"misturado",
         {true, {r400, r240}},
         tmRetorno,
         "O arquivo remessa do banco 991 não foi gravado: a linha 2 tem 240 caracteres e a "
         "primeira tem 400; todos os "
         "registros devem ter o mesmo tamanho",
         {},
         tmRemessa},
        {"quebra",
         {true, {r240, QString(100, u'1') + "\r\n" + QString(138, u'1')}},
         tmRetorno,
         "O arquivo remessa do banco 991 não foi gravado: a linha 2 contém uma quebra de linha",
         {},
         tmRemessa},
        {"vazio",
         {true, {}},
         tmRetorno,
         "O arquivo remessa do banco 991 não foi gravado: o banco não gerou nenhum registro",
         {},
         tmRemessa},
        // A bank that answers no writes nothing, and the caller is told the layout it lacks.
        {"nao", {false, {r240}}, tmRetorno,
         "A geração de arquivo remessa no layout CNAB 400 não está disponível para o banco 991 (BANCO DE TESTE). "
         "Escolha um layout que o banco aceite.",
         {}, tmRemessa},
        {"falha", {true, {r240}, true}, tmRetorno, "recusado pelo banco de teste", {}, tmRemessa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString nome = pasta.filePath("REM001.TXT");
        {
            QFile antigo(nome);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("arquivo anterior\r\n");
        }
        b_resposta = c.resposta;
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.DefineCodigo("991");
        TgbCobranca cob;
        cob.NomeArquivo = nome;
        cob.TipoMovimento = c.movimento;
        cob.Titulos.AdicionaCopia(t);
        bool gerou = false;
        const QString msg = b_msg([&] { gerou = cob.GeraArquivoRemessa(); });
        EXPECT_EQ(cob.TipoMovimento, c.movimento_depois);
        EXPECT_EQ(b_vivos.load(), 0);
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray gravado = f.readAll();
        if (c.mensagem == nullptr) {
            EXPECT_EQ(msg, "<sem erro>");
            EXPECT_TRUE(gerou);
            EXPECT_EQ(gravado, c.bytes);
            EXPECT_EQ(linhas_arquivo_banco(nome),
                      QStringList(c.resposta.registros).replaceInStrings("→", "?"));
        } else {
            EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(gerou);
            EXPECT_EQ(gravado, "arquivo anterior\r\n");
        }
        // Nothing but the target is left in the folder.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({"REM001.TXT"}));
    }

    QTemporaryDir pasta;
    TgbCobranca vazia;
    vazia.NomeArquivo = pasta.filePath("REM.TXT");
    EXPECT_EQ(b_msg([&] { vazia.GeraArquivoRemessa(); }),
              QStringLiteral(
                  "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    EXPECT_FALSE(QFile::exists(vazia.NomeArquivo));

    // A folder that is not there: the platform's reason, and nothing written.
    b_resposta = {true, {r240}};
    TgbTitulo do_991;
    do_991.Cedente.ContaBancaria.Banco.DefineCodigo("991");
    TgbCobranca sem_pasta;
    sem_pasta.NomeArquivo = pasta.filePath("NAO_HA/REM.TXT");
    sem_pasta.Titulos.AdicionaCopia(do_991);
    EXPECT_TRUE(b_msg([&] { sem_pasta.GeraArquivoRemessa(); })
                    .startsWith(QStringLiteral("Não foi possível gravar o arquivo remessa ") +
                                sem_pasta.NomeArquivo + ": "));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("NAO_HA")));

    // Without a bank class the collection still turns a test return into a remittance first.
    TgbTitulo sem_banco;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath("REM.TXT");
    cob.TipoMovimento = tmRetornoTeste;
    cob.Titulos.AdicionaCopia(sem_banco);
    EXPECT_EQ(
        b_msg([&] { cob.GeraArquivoRemessa(); }),
        QStringLiteral(
            "Processamento de arquivos remessa / retorno para o banco 000 não está disponível"));
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);
    EXPECT_FALSE(QFile::exists(cob.NomeArquivo));
}

TEST(BoletoRemessa, LinhasDeArquivoDoBancoEmWindows1252) {
    QTemporaryDir pasta;
    const QString nome = pasta.filePath("RET.TXT");
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("S\xC3O PAULO\r\nJOS\xC9\n\r\n\x80\x81 fim");
    f.close();
    EXPECT_EQ(linhas_arquivo_banco(nome),
              QStringList({QStringLiteral("SÃO PAULO"), QStringLiteral("JOSÉ"), QString(),
                           QStringLiteral("€") + QChar(0x81) + QStringLiteral(" fim")}));
    EXPECT_EQ(para_windows1252(QStringLiteral("€") + QChar(0x81) + QStringLiteral("ŠŸ→😀")),
              QByteArray("\x80\x81\x8A\x9F??"));
    EXPECT_TRUE(b_msg([&] {
                    linhas_arquivo_banco(pasta.filePath("NAO_EXISTE.TXT"));
                }).startsWith(QStringLiteral("Não foi possível ler o arquivo ")));
}

// Bank 001's file as the collection writes it, judged by the independent CNAB reader.
TEST(BoletoRemessa, ArquivoDoBanco001LidoPeloLeitorIndependente) {
    QTemporaryDir pasta;
    TgbTitulo t;
    t.TipoLayout = "BANCO DO BRASIL";
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.Nome = QStringLiteral("Comércio Ibirama Ltda");
    t.Cedente.CodigoCedente = "00123456700190017019";
    t.Cedente.ContaBancaria.Banco.DefineCodigo("1");
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.DigitoAgencia = "5";
    t.Cedente.ContaBancaria.NumeroConta = "98765";
    t.Cedente.ContaBancaria.DigitoConta = "0";
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = "10";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Ibirama";
    t.Sacado.Endereco.Estado = "SC";
    t.Sacado.Endereco.CEP = "89140000";
    t.Convenio = "123456";
    t.NossoNumero = "12345600123";
    t.NumeroDocumento = "NF 1001";
    t.Carteira = "17";
    t.CarteiraCodigo = "7";
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = b_dia(1, 3, 2025);
    t.DataVencimento = b_dia(10, 3, 2025);
    t.ValorDocumento = moeda(1234.56);
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath("CB100301.REM");
    cob.NumeroArquivo = 1;
    cob.DataArquivo = data_hora(QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
    cob.LayoutArquivo = laCNAB240;
    cob.TipoMovimento = tmRetornoTeste;
    cob.Titulos.AdicionaCopia(t);
    ASSERT_TRUE(cob.GeraArquivoRemessa());
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({"CB100301.REM"}));

    QProcess leitor;
    leitor.start(
        "python3",
        {qEnvironmentVariable("ZX_SOURCE_DIR") + "/tests/support/cnab/leitor_cnab.py", "--banco",
         "001", "--layout", "240", "--arquivo", "remessa", "--variante", "B", cob.NomeArquivo});
    ASSERT_TRUE(zx::test::aguardaFim(leitor));
    const QByteArray faltas = leitor.readAllStandardError();
    EXPECT_EQ(leitor.exitCode(), 0) << faltas.toStdString();
    EXPECT_TRUE(faltas.isEmpty()) << faltas.toStdString();
    const QJsonArray registros =
        QJsonDocument::fromJson(leitor.readAllStandardOutput()).object()["registros"].toArray();
    QStringList nomes;
    for (const auto& r : registros)
        nomes << r.toObject()["registro"].toString();
    EXPECT_EQ(nomes, QStringList({"header_arquivo", "header_lote", "segmento_P", "segmento_Q",
                                  "segmento_R", "trailer_lote", "trailer_arquivo"}));
}

}  // namespace
