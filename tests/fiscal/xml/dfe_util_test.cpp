/*
 * Checks the helper routines behind the fiscal documents: access keys, state and municipality
 * codes, registration numbers, small text functions and the search for XML groups the models do
 * not hold. Most tests run a table of named cases, with the name put in the trace so that a
 * failure points at its row. The same sample key is built from its parts, validated and taken
 * apart again in different tests, so a change to the key layout shows up in several of them. The
 * municipality lookup reads a list file that its test writes to a temporary folder first.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>

#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {
namespace {

// Keys computed by hand from the modulo-11 rule (weights 2 to 9 from the right).
struct CasoChave {
    const char* nome;
    const char* chave;
    bool valida;
};

// The 44 digits are state 35, year and month 2401, 14-digit issuer, model 55, series 001, number
// 000000123, emission type 1, code 12345678 and check digit. In the first key the weighted sum is
// 462, a multiple of 11, so the digit is 0. In the January 2019 key it is 505, remainder 10,
// giving 11 - 10 = 1. The month 13 and series 919 rows carry a correct digit, so it is the month
// or the issuer that has to refuse them.
const CasoChave kChaves[] = {
    {"NF-e de SP com CNPJ", "35240111222333000181550010000001231123456780", true},
    {"janeiro de 2019", "35190111222333000181550010000001231123456781", true},
    {"dígito trocado", "35240111222333000181550010000001231123456781", false},
    {"um dígito do meio trocado", "35240111222333000181550010000001241123456780", false},
    {"série 920 com CPF válido", "35240100011144477735559200000000011000000108", true},
    {"série 919 lida como CNPJ", "35240100011144477735559190000000011000000100", false},
    {"estado inexistente", "10240111222333000181550010000001231123456780", false},
    {"mês 13", "35241311222333000181550010000001231123456780", false},
    {"43 dígitos", "3524011122233300018155001000000123112345678", false},
    {"com brancos e pontos", "3524 0111 2223 3300 0181 5500 1000 0001 2311 2345 6780", true},
};

// From series 920 the issuer field holds a CPF padded with zeros, while series 919 is still read
// as a CNPJ; the two rows with the same issuer stand on either side of that limit.
TEST(ChaveAcesso, ValidatesCheckDigitStateMonthAndIssuer) {
    for (const CasoChave& c : kChaves) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaChaveAcesso(c.chave), c.valida);
    }
}

TEST(ChaveAcesso, IsBuiltFromItsPartsWithTheModulo11Digit) {
    // The issuer may come with its punctuation, and of the date just year and month enter the key:
    // 20 January 2024 becomes 2401.
    std::string chave = MontaChaveAcesso(35, "11.222.333/0001-81", 55, 1, 123, 1, 12345678,
                                         CodificaData(2024, 1, 20));
    EXPECT_EQ(chave, "35240111222333000181550010000001231123456780");
    EXPECT_EQ(
        MontaChaveAcesso(35, "11222333000181", 55, 1, 123, 1, 12345678, CodificaData(2019, 1, 2)),
        "35190111222333000181550010000001231123456781");
    // A CPF issuer is left-padded to 14 digits.
    EXPECT_EQ(MontaChaveAcesso(35, "111.444.777-35", 55, 920, 1, 1, 10, CodificaData(2024, 1, 5)),
              "35240100011144477735559200000000011000000108");
    // Codes below -1 count as 0 (the reader's mark of a code of zero that must stay).
    EXPECT_EQ(CodigoNumericoDaChave(MontaChaveAcesso(35, "11222333000181", 55, 1, 7, 1, -2,
                                                     CodificaData(2024, 1, 1))),
              0);
    // Starts at -1 to show that a failed call still writes the digit: "123" is too short, the
    // result is false and `dv` becomes 0.
    int dv = -1;
    EXPECT_FALSE(CalculaDigitoChaveAcesso("123", dv));
    EXPECT_EQ(dv, 0);
}

// The code is random, so the test samples it: 2000 keys for each of the two requests. A rare
// forbidden draw could slip through one run and fail in another.
TEST(ChaveAcesso, DrawnCodeIsNeverForbiddenNorTheDocumentNumber) {
    // Both 0 and -1 ask for a drawn code.
    for (int pedido : {0, -1}) {
        for (int i = 0; i < 2000; ++i) {
            int codigo = CodigoNumericoDaChave(MontaChaveAcesso(
                35, "11222333000181", 55, 1, 12345678, 1, pedido, CodificaData(2024, 1, 1)));
            // ASSERT stops the test at the first bad code, which is printed along with the
            // request, instead of repeating the failure thousands of times.
            ASSERT_TRUE(CodigoNumericoPermitido(codigo, 12345678)) << pedido << ": " << codigo;
        }
    }
    // Repeated digits and running sequences are refused, also when the sequence needs its leading
    // zero: 1234567 is 01234567 in eight digits. The document number is 5 here, so none of them is
    // refused for being equal to it.
    const int proibidos[] = {0, 11111111, 99999999, 12345678, 90123456, 1234567};
    for (int p : proibidos)
        EXPECT_FALSE(CodigoNumericoPermitido(p, 5)) << p;
    // 42 is an ordinary code, refused solely because the document number is 42 as well; with 43 it
    // passes.
    EXPECT_FALSE(CodigoNumericoPermitido(42, 42));
    EXPECT_TRUE(CodigoNumericoPermitido(42, 43));
}

TEST(ChaveAcesso, PartsAndFormats) {
    const std::string chave = "35240111222333000181550010000001231123456780";
    EXPECT_EQ(ModeloDaChave(chave), "55");
    // The same key with its last digit changed from 0 to 1: the model digits are intact, but the
    // key is validated before anything is taken from it.
    EXPECT_EQ(ModeloDaChave("35240111222333000181550010000001231123456781"), "");
    EXPECT_EQ(CodigoUFDaChave(chave), 35);
    EXPECT_EQ(SerieDaChave(chave), 1);
    EXPECT_EQ(CodigoNumericoDaChave(chave), 12345678);
    EXPECT_EQ(TipoEmissaoDaChave(chave), 1);
    EXPECT_EQ(DigitoDaChave(chave), 0);
    EXPECT_EQ(FormataChaveAcesso(chave), "3524 0111 2223 3300 0181 5500 1000 0001 2311 2345 6780");
    EXPECT_EQ(FormataNumeroDocumento("1234"), "000.001.234");
    // Numbers are brought to nine digits: a short one is padded on the left, and a longer one
    // keeps its first nine, so the final 0 is dropped.
    EXPECT_EQ(FormataNumeroDocumento("1234567890"), "123.456.789");
}

TEST(CodigosUF, ConvertBothWays) {
    // The IBGE code of DF is 53; 91 is a further code that also reads as DF, so going from code to
    // state and back need not return the same number.
    EXPECT_EQ(ConverteCodigoEmUF(91), "DF");
    EXPECT_EQ(ConverteCodigoEmUF(35), "SP");
    EXPECT_EQ(ConverteCodigoEmUF(10), "");
    // "EX" has no code but passes ValidaSiglaUF below, so a result of 0 does not by itself mean an
    // invalid abbreviation. Lower case is not matched either.
    EXPECT_EQ(ConverteUFEmCodigo("EX"), 0);
    EXPECT_EQ(ConverteUFEmCodigo("sp"), 0);
    EXPECT_EQ(ConverteUFEmCodigo("RS"), 43);
    EXPECT_TRUE(ValidaSiglaUF("EX"));
    EXPECT_FALSE(ValidaSiglaUF("XX"));
    EXPECT_TRUE(ValidaCodigoUF(90));
}

// `obtido` is filled in by the validator call inside the table itself, so the loop has just two
// flags to compare.
struct CasoCodigo {
    const char* nome;
    bool obtido, esperado;
};

TEST(Validacoes, RegistrationsAndCodes) {
    // The validators run while this array is built, before any trace is set, so an exception in
    // one of them would not name its row. The rows come mostly in pairs, a good value beside one
    // that breaks a single rule.
    const CasoCodigo casos[] = {
        {"CNPJ válido", ValidaNumeroCNPJ("11222333000181"), true},
        {"CNPJ dígito errado", ValidaNumeroCNPJ("11222333000182"), false},
        {"CNPJ repetido", ValidaNumeroCNPJ("11111111111111"), false},
        {"CPF válido", ValidaNumeroCPF("111.444.777-35"), true},
        {"CPF inválido", ValidaNumeroCPF("11144477734"), false},
        {"CNPJ ou CPF", ValidaNumeroCNPJouCPF("11144477735"), true},
        {"município exterior", ValidaCodigoMunicipio(9999999), true},
        {"São Paulo", ValidaCodigoMunicipio(3550308), true},
        {"dígito de município errado", ValidaCodigoMunicipio(3550309), false},
        {"município 0000", ValidaCodigoMunicipio(3500001), false},
        {"município de exceção", ValidaCodigoMunicipio(2201919), true},
        {"vizinho de exceção", ValidaCodigoMunicipio(2201910), false},
        {"SUFRAMA", ValidaInscricaoSuframa("101234562"), true},
        {"SUFRAMA errada", ValidaInscricaoSuframa("101234567"), false},
        {"ano e mês", ValidaAnoMes("2412"), true},
        {"mês zero", ValidaAnoMes("2400"), false},
        {"modelo 2 em 4.00", ValidaModeloNFReferenciada(2, 4.0), true},
        {"modelo 2 em 3.10", ValidaModeloNFReferenciada(2, 3.1), false},
        {"NVE", ValidaCodigoNVE("AB1234"), true},
        {"NVE sem letras", ValidaCodigoNVE("121234"), false},
        {"DI do ano", ValidaNumeroDI("22412345677", 2024), true},
        {"DI de outro ano", ValidaNumeroDI("21512345678", 2024), false},
        {"DSI", ValidaNumeroDSI("230000000001", 2024), true},
        {"RE sequência zero", ValidaNumeroRE("240000000000", 2024), false},
        {"RE", ValidaNumeroRE("240000000001", 2024), true},
    };
    for (const CasoCodigo& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, c.esperado);
    }
    // The result is 1 or -1 and not a bool: used directly as a condition, the -1 of an unknown
    // country would count as true.
    EXPECT_EQ(ValidaCodigoPais(1058), 1);
    EXPECT_EQ(ValidaCodigoPais(639), 1);
    EXPECT_EQ(ValidaCodigoPais(1059), -1);
    // Returns the place of the item in the services list, counted from 1, and 0 for an item not in
    // it: 101 is the first and 4001 the 193rd.
    EXPECT_EQ(ValidaItemListaServicos(101), 1);
    EXPECT_EQ(ValidaItemListaServicos(1401), 111);
    EXPECT_EQ(ValidaItemListaServicos(4001), 193);
    EXPECT_EQ(ValidaItemListaServicos(714), 0);
    // With weights 1 and 3 the first twelve digits add up to 135, and 5 more reach the next
    // multiple of ten, so the last digit must be 5 and the code ending in 6 fails.
    EXPECT_EQ(ValidaGTIN("7891234567895"), "");
    EXPECT_NE(ValidaGTIN("7891234567896"), "");
    EXPECT_NE(ValidaGTIN("12345"), "");
}

TEST(TextosEHash, SmallRoutines) {
    // With true, a purely numeric house number is padded to three digits, and one holding a letter
    // stays as it is; with false it is just trimmed.
    EXPECT_EQ(AjustaNumeroEndereco(true, "7"), "007");
    EXPECT_EQ(AjustaNumeroEndereco(true, "12"), "012");
    EXPECT_EQ(AjustaNumeroEndereco(true, "12A"), "12A");
    EXPECT_EQ(AjustaNumeroEndereco(false, " 7 "), "7");
    // The width is also a maximum: the leading digits are cut, so 1234 in three places becomes
    // "234".
    EXPECT_EQ(NumeroComZeros(1234, 3), "234");
    // Positions count from 1 and the search starts at the given one: from position 3 the "b" at 2
    // is passed over and the one at 4 is found.
    EXPECT_EQ(PosicaoAPartirDe("b", "abcb", 3), 4);
    // The tag is found whatever its case and with attributes after the name.
    EXPECT_TRUE(XMLEstaAssinado("<x><SIGNATURE xmlns=\"a\"/></x>"));
    EXPECT_FALSE(XMLEstaAssinado("<x/>"));
    // SHA-1 of the CSRT followed by the key, in Base64 (28 characters).
    std::string h = CalculaHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO",
                                    "41180678393592000146558900000006041028190697");
    EXPECT_EQ(h.size(), 28u);
    EXPECT_EQ(h, "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

TEST(Municipios, LookUpByCodeAndByNameWithoutAccents) {
    QTemporaryDir dir;
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before the lookups read it. The file name carries the state's numeric code, 35 for
    // SP.
    std::ofstream(dir.filePath("MunIBGE-UF35.txt").toStdString())
        << "3550308 SAO PAULO\n3509502 CAMPINAS\n3547809 SANTO ANDRE\n";
    std::string pasta = dir.path().toStdString();
    EXPECT_EQ(NomeMunicipioPorCodigo("SP", 3509502, pasta), "CAMPINAS");
    EXPECT_EQ(NomeMunicipioPorCodigo("SP", 1, pasta), "");
    // The list holds "SANTO ANDRE", so the match must ignore both accents and case.
    EXPECT_EQ(CodigoMunicipioPorNome("Santo André", "SP", pasta), 3547809);
    EXPECT_EQ(CodigoMunicipioPorNome("Nenhum", "SP", pasta), 0);
    // No list was written for RJ, so a missing file has to end as a name not found and not as an
    // error.
    EXPECT_EQ(NomeMunicipioPorCodigo("RJ", 3304557, pasta), "");
}

// The groups no model holds are named once each, in the order met, whatever their prefix; a
// closing tag or a longer name is no such group.
TEST(GruposNaoGuardados, EachGroupNoModelHoldsIsNamedOnce) {
    // Each expected text is the opening tag without its prefix, followed by a short explanation in
    // brackets.
    const struct {
        const char* nome;
        const char* xml;
        std::vector<std::string> esperado;
    } casos[] = {
        {"none", "<NFe><infNFe><det><imposto><ICMS/></imposto></det></infNFe></NFe>", {}},
        {"the reform groups of two lines and the total",
         "<NFe><det><imposto><IBSCBS><CST>000</CST></IBSCBS></imposto></det>"
         "<det><imposto><IBSCBS><CST>000</CST></IBSCBS><IS><vIS>1</vIS></IS></imposto></det>"
         "<total><IBSCBSTot><vBCIBSCBS>1</vBCIBSCBS></IBSCBSTot></total></NFe>",
         {"<IBSCBS> (IBS e CBS da reforma tributária)", "<IS> (Imposto Seletivo)",
          "<IBSCBSTot> (totais do IBS e da CBS)"}},
        {"a prefix", "<ns2:CTe><ns2:imp><ns2:IBSCBS attr=\"1\"></ns2:IBSCBS></ns2:imp></ns2:CTe>",
         {"<IBSCBS> (IBS e CBS da reforma tributária)"}},
        {"a 4.00 CT-e's NFF and PAA", "<CTe><infSolicNFF><xSolic>x</xSolic></infSolicNFF><infPAA/></CTe>",
         {"<infSolicNFF> (solicitação da NFF)", "<infPAA> (assinatura do PAA)"}},
        {"longer names and closing tags only", "<NFe><ISSQN/><IBSCBSX/></IBSCBS></NFe>", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Comparing whole vectors checks order and count too: IBSCBS occurs in two lines but is
        // expected once, and IBSCBSTot must be reported as a group of its own.
        EXPECT_EQ(GruposNaoGuardados(c.xml), c.esperado);
    }
}

}  // namespace
}  // namespace zx::fiscal
