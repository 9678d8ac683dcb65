/*
 * Builds, takes apart and checks the 44-digit access key of fiscal documents, and validates the
 * numbers and codes that go with it. MontaChaveAcesso lays the fields out at fixed positions and
 * has CalculaDigitoChaveAcesso close them with a check digit; the key readers cut the same
 * positions back out, some of them after ValidaChaveAcesso has accepted the whole key. Most other
 * checks reduce their input to digits, test length or range, then recompute a check digit. The
 * rest looks up municipalities in text files, scans XML for given elements and hashes the CSRT
 * with the key. The random generator in CodigoNumericoAleatorio is the state that lives on between
 * calls.
 */
#include "fiscal/xml/dfe_util.h"

#include "common/ie/digitos_cnpj_cpf.h"
#include "common/ie/inscricao_estadual.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "fiscal/xml/gerador.h"

namespace zx::fiscal {

namespace {

struct UFCodigo {
    int codigo;
    const char* sigla;
};

// Searched from the front in both directions, by number and by letters, so each number and each
// pair of letters must stay unique.
constexpr UFCodigo kUFs[] = {
    {12, "AC"}, {27, "AL"}, {16, "AP"}, {13, "AM"}, {29, "BA"}, {23, "CE"}, {53, "DF"},
    {32, "ES"}, {52, "GO"}, {21, "MA"}, {51, "MT"}, {50, "MS"}, {31, "MG"}, {15, "PA"},
    {25, "PB"}, {41, "PR"}, {26, "PE"}, {22, "PI"}, {33, "RJ"}, {24, "RN"}, {43, "RS"},
    {11, "RO"}, {14, "RR"}, {42, "SC"}, {35, "SP"}, {28, "SE"}, {17, "TO"},
};

// Compared as integers, so a code with a leading zero is listed without it: 01234567 stands here
// as 1234567. Zero must stay in the list, because MontaChaveAcesso takes a code of 0 as a request
// to draw one.
constexpr int kCodigosProibidos[] = {0,        11111111, 22222222, 33333333, 44444444,
                                     55555555, 66666666, 77777777, 88888888, 99999999,
                                     12345678, 23456789, 34567890, 45678901, 56789012,
                                     67890123, 78901234, 89012345, 90123456, 1234567};

// Codes whose last digit does not follow the usual rule. For 2201919 the calculation in
// ValidaCodigoMunicipio gives 1, not 9, so these are matched whole.
constexpr int kMunicipiosExcecao[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                      3152131, 4305871, 5203939, 5203962};

// Not in ascending order (310 follows 1112), so it can be searched only from end to end, not by
// halving.
constexpr int kPaises[] = {
    132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,
    736,  779,  809,  817,  833,  850,  876,  884,  2291, 906,  973,  981,  1015, 1058, 1082, 1112,
    310,  1155, 1198, 1279, 1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118,
    7412, 1651, 1694, 1732, 1775, 8885, 1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2321, 7838,
    2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461, 2453, 2496, 2518, 2534, 2550, 2593, 8702, 2674,
    2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 1504, 3379,
    3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727, 3697, 3751, 3794, 3832,
    3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421,
    4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855,
    4880, 4936, 930,  4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258,
    5282, 5312, 5355, 5380, 5428, 5487, 5568, 5665, 5738, 5754, 5800, 5452, 5762, 5860, 5894, 5932,
    5991, 6033, 6114, 6076, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777,
    6904, 6912, 6971, 7102, 7153, 6955, 7005, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7544,
    7595, 7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230,
    8249, 8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508, 8583, 8630, 8664, 8737, 8907, 6653,
};

// Items of the municipal service list, as ranges in list order.
constexpr std::pair<int, int> kListaServicos[] = {
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},
    {701, 713},   {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104},
    {1201, 1217}, {1302, 1305}, {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706},
    {1708, 1724}, {1801, 1801}, {1901, 1901}, {2001, 2003}, {2101, 2101}, {2201, 2201},
    {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601}, {2701, 2701}, {2801, 2801},
    {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301}, {3401, 3401},
    {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001},
};

// The digits of `texto`: the text itself when it holds nothing else (a key mostly does), else
// a copy in `copia` without the rest.
std::string_view DigitosDe(std::string_view texto, std::string& copia) {
    // The view returned points into either `texto` or `copia`, so both must outlive it. One
    // character that is not a digit is enough to switch to the copy.
    for (char c : texto) {
        if (c < '0' || c > '9') {
            copia = SoDigitos(texto);
            return copia;
        }
    }
    return texto;
}

// True only if the whole text is one number: "12a" gives false although `n` is already 12, and
// empty text, a leading blank or a plus sign are refused too.
bool LeInteiro(std::string_view t, long long& n) {
    auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// A part of the key's digits (a key may come as "NFe" + digits or grouped with blanks).
int ParteNumerica(std::string_view chave, size_t inicio, size_t tamanho) {
    // Declared before the view because `d` may point into it.
    std::string copia;
    std::string_view d = DigitosDe(chave, copia);
    // A text too short for the field gives 0 instead of letting substr throw, so a caller cannot
    // tell a missing field from one filled with zeros. Fields of up to nine digits fit an int.
    if (inicio + tamanho > d.size())
        return 0;
    long long n = 0;
    return LeInteiro(d.substr(inicio, tamanho), n) ? static_cast<int>(n) : 0;
}

int AnoCorrente(int anoAtual) {
    if (anoAtual > 0)
        return anoAtual;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900.
    return tm.tm_year + 1900;
}

// The two-digit year yy lies within `margem` years of the current year.
bool AnoProximo(std::string_view yy, int anoAtual, int margem) {
    long long y = 0;
    if (!LeInteiro(yy, y))
        return false;
    int atual = AnoCorrente(anoAtual) % 100;
    int d = std::abs(static_cast<int>(y) - atual);
    // Distance around the century: with 99 against the year 2000 the plain difference is 99, but
    // 100 - 99 = 1, so the two count as neighbours.
    d = std::min(d, 100 - d);
    return d <= margem;
}

// CodigoMunicipioPorNome passes both the name sought and each file line through here, so the two
// sides are compared in the same form. Only ASCII letters are shifted; other bytes stay as
// LimpaTextoXML returns them.
std::string RemoveAcentosMaiusculas(std::string_view s) {
    std::string r = LimpaTextoXML(false, s, true, false, ";");
    // LimpaTextoXML escapes; the names hold no special characters, so only upper-case here.
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

std::filesystem::path ArquivoMunicipios(std::string_view UF, std::string_view pasta) {
    std::filesystem::path dir;
    if (pasta.empty()) {
        std::error_code ec;
        // The error code overload does not throw: if the link cannot be read the path is empty,
        // and the folder becomes "MunIBGE" relative to the working directory.
        dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "MunIBGE";
    } else {
        dir = std::filesystem::path(std::string(pasta));
    }
    // An unknown state converts to 0 and names the file "MunIBGE-UF0.txt"; callers treat a file
    // that does not open as nothing found.
    return dir / ("MunIBGE-UF" + std::to_string(ConverteUFEmCodigo(UF)) + ".txt");
}

}  // namespace

// For "12345678" the products from the right are 16, 21, 24, 25, 24, 21, 16 and 9, sum 156; 156 %
// 11 = 2, so the digit is 9. The characters must already be digits, as nothing is filtered here.
int Modulo11(std::string_view digitos, int pesoMaximo) {
    int soma = 0, peso = 2;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

// The code may not repeat the document's own number nor be one of the listed patterns.
bool CodigoNumericoPermitido(int codigo, int numero) {
    if (codigo == numero)
        return false;
    return std::find(std::begin(kCodigosProibidos), std::end(kCodigosProibidos), codigo) ==
           std::end(kCodigosProibidos);
}

int CodigoNumericoAleatorio(int numero) {
    static std::mt19937 gerador{std::random_device{}()};
    std::uniform_int_distribution<int> dist(0, 99999998);
    int codigo;
    // Draws again until the code is allowed. As 0 is on the forbidden list, the result is at least
    // 1.
    do {
        codigo = dist(gerador);
    } while (!CodigoNumericoPermitido(codigo, numero));
    return codigo;
}

std::string NumeroComZeros(long long numero, int digitos) {
    std::string s = std::to_string(numero);
    if (static_cast<int>(s.size()) < digitos)
        s.insert(0, digitos - s.size(), '0');
    // Keeps the rightmost digits, so the width is exact even for a number too long: (7, 3) gives
    // "007" and (1234, 3) gives "234". The fixed positions of the access key depend on this.
    return s.substr(s.size() - digitos);
}

std::string MontaChaveAcesso(int cUF, std::string_view documento, int modelo, int serie, int numero,
                             int tpEmis, int codigo, TDateTime dataEmissao) {
    // -1 and 0 ask for a drawn code; below -1 (a read code of zero, kept) is zero itself.
    if (codigo == -1 || codigo == 0)
        codigo = CodigoNumericoAleatorio(numero);
    else if (codigo < -1)
        codigo = 0;
    PartesDataHora d = DecodificaDataHora(dataEmissao);
    std::string doc = SoDigitos(documento);
    // A CPF of 11 digits gets three zeros in front, which is why ValidaChaveAcesso reads it from
    // position 9 and not 6.
    if (doc.size() < 14)
        doc.insert(0, 14 - doc.size(), '0');
    doc.resize(14);
    std::string chave;
    chave.reserve(44);
    // The order and widths are a contract with the readers below: state at 0, year and month at 2,
    // document at 6, model at 20, series at 22, number at 25, emission type at 34, code at 35.
    // That makes 43 digits, the length CalculaDigitoChaveAcesso insists on.
    chave += NumeroComZeros(cUF, 2);
    chave += NumeroComZeros(d.ano % 100, 2);
    chave += NumeroComZeros(d.mes, 2);
    chave += doc;
    chave += NumeroComZeros(modelo, 2);
    chave += NumeroComZeros(serie, 3);
    chave += NumeroComZeros(numero, 9);
    chave += NumeroComZeros(tpEmis, 1);
    chave += NumeroComZeros(codigo, 8);
    int dv = 0;
    CalculaDigitoChaveAcesso(chave, dv);
    chave += static_cast<char>('0' + dv);
    return chave;
}

bool CalculaDigitoChaveAcesso(std::string_view chave, int& digito) {
    // One weight per position, 2 to 9 repeating from the right, the same sequence Modulo11 uses by
    // default.
    static constexpr std::string_view kPesos = "4329876543298765432987654329876543298765432";
    // Cleared first, so a refused key leaves 0 in the caller's variable.
    digito = 0;
    std::string copia;
    std::string_view d = DigitosDe(chave, copia);
    if (d.size() != 43)
        return false;
    int soma = 0;
    for (size_t i = 0; i < 43; ++i)
        soma += (d[i] - '0') * (kPesos[i] - '0');
    int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0.
    digito = resto <= 1 ? 0 : 11 - resto;
    return true;
}

// Tests length and check digit first, then state, month and issuer, so the later cuts always fall
// inside 44 digits. Blanks or a prefix around the digits do not matter.
bool ValidaChaveAcesso(std::string_view chave) {
    std::string copia;
    std::string_view d = DigitosDe(chave, copia);
    if (d.size() != 44)
        return false;
    int dv = 0;
    if (!CalculaDigitoChaveAcesso(d.substr(0, 43), dv) || dv != d[43] - '0')
        return false;
    if (!ValidaCodigoUF(ParteNumerica(d, 0, 2)))
        return false;
    if (!ValidaAnoMes(d.substr(2, 4)))
        return false;
    int serie = ParteNumerica(d, 22, 3);
    // Series 920 to 969 mark an issuer identified by CPF: the 11 digits after the three padding
    // zeros are checked. Any other series has the full 14 digits checked as a CNPJ.
    if (serie >= 920 && serie <= 969)
        return ValidaNumeroCPF(d.substr(9, 11));
    return ValidaNumeroCNPJ(d.substr(6, 14));
}

// Empty for a key that does not validate, so SerieDaChave, CodigoNumericoDaChave and
// TipoEmissaoDaChave then fall back to the ordinary layout. The digits are copied to a string
// because the view may point into the local `copia`.
std::string ModeloDaChave(std::string_view chave) {
    std::string copia;
    return ValidaChaveAcesso(chave) ? std::string(DigitosDe(chave, copia).substr(20, 2))
                                    : std::string();
}

int CodigoUFDaChave(std::string_view chave) {
    return ParteNumerica(chave, 0, 2);
}

int SerieDaChave(std::string_view chave) {
    // Model 59 has its own layout: nine digits from position 22 instead of three, a six-digit code
    // at 37, and no emission type, reported as 0.
    return ModeloDaChave(chave) == "59" ? ParteNumerica(chave, 22, 9) : ParteNumerica(chave, 22, 3);
}

int CodigoNumericoDaChave(std::string_view chave) {
    return ModeloDaChave(chave) == "59" ? ParteNumerica(chave, 37, 6) : ParteNumerica(chave, 35, 8);
}

int TipoEmissaoDaChave(std::string_view chave) {
    return ModeloDaChave(chave) == "59" ? 0 : ParteNumerica(chave, 34, 1);
}

// Reads the last character as it stands, without filtering digits or validating the key; empty
// text or a last character that is not a digit throws.
int DigitoDaChave(std::string_view chave) {
    if (chave.empty() || chave.back() < '0' || chave.back() > '9')
        throw std::invalid_argument("'" + std::string(chave) + "' is not a valid integer value");
    return chave.back() - '0';
}

// Groups of four separated by a blank: 44 digits become 11 groups and 54 characters. The last
// group is shorter when the count is not a multiple of four.
std::string FormataChaveAcesso(std::string_view chave) {
    std::string d = SoDigitos(chave), r;
    for (size_t i = 0; i < d.size(); i += 4) {
        if (i)
            r += ' ';
        r += d.substr(i, 4);
    }
    return r;
}

// "1234" becomes "000.001.234". Beyond nine characters the first nine are kept, the opposite of
// NumeroComZeros, which keeps the last.
std::string FormataNumeroDocumento(std::string_view numero) {
    std::string n(Apara(numero));
    if (n.size() < 9)
        n.insert(0, 9 - n.size(), '0');
    else
        n.resize(9);
    return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6, 3);
}

std::string ConverteCodigoEmUF(int codigo) {
    // 90 and 91 are extra codes that read as DF. The way back is not symmetrical:
    // ConverteUFEmCodigo("DF") gives 53.
    if (codigo == 90 || codigo == 91)
        return "DF";
    for (const auto& u : kUFs)
        if (u.codigo == codigo)
            return u.sigla;
    return {};
}

// Exact match in capitals; 0 means no such state, which ValidaSiglaUF and the municipality file
// name rely on.
int ConverteUFEmCodigo(std::string_view UF) {
    for (const auto& u : kUFs)
        if (UF == u.sigla)
            return u.codigo;
    return 0;
}

bool ValidaCodigoUF(int codigo) {
    return codigo == 90 || codigo == 91 || !ConverteCodigoEmUF(codigo).empty();
}

bool ValidaSiglaUF(std::string_view UF) {
    // "EX" is accepted although it has no entry in the table and converts to 0.
    return UF == "EX" || ConverteUFEmCodigo(UF) != 0;
}

// The forms each number is taken in are the documents' own; the check digits are the shared rule.
bool ValidaNumeroCNPJ(std::string_view numero) {
    std::string copia;
    std::string_view d = DigitosDe(numero, copia);
    // The digit count must equal the length left by Apara, so a number with separators inside is
    // refused even when its digits are right.
    return d.size() == Apara(numero).size() && digitos_cnpj_conferem(d);
}

bool ValidaNumeroCPF(std::string_view numero) {
    // Dots and hyphens are tolerated here, unlike in ValidaNumeroCNPJ; any other character refuses
    // the number before its digits are looked at.
    for (char c : Apara(numero))
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-')
            return false;
    std::string copia;
    return digitos_cpf_conferem(DigitosDe(numero, copia));
}

bool ValidaNumeroCNPJouCPF(std::string_view numero) {
    // Up to 11 digits the number is judged as a CPF, above that as a CNPJ, each with its own rule
    // on separators.
    return SoDigitos(numero).size() <= 11 ? ValidaNumeroCPF(numero) : ValidaNumeroCNPJ(numero);
}

bool ValidaInscricaoEstadual(std::string_view IE, std::string_view UF) {
    return inscricao_estadual_valida(IE, UF);
}

bool ValidaInscricaoSuframa(std::string_view numero) {
    std::string d = SoDigitos(numero);
    if (d.size() < 9)
        return false;
    int s = 0;
    // Weights run from 9 down to 2 over the first eight digits; the ninth is the check digit. For
    // 12345678 the sum is 156, the remainder 2 and the digit 9.
    for (int i = 0; i < 8; ++i)
        s += (d[i] - '0') * (9 - i);
    int dv = 11 - s % 11;
    if (dv > 9)
        dv = 0;
    return d[8] - '0' == dv;
}

bool ValidaCodigoMunicipio(int codigo) {
    // Accepted up front because 99 is no state code and the tests below would refuse it.
    if (codigo == 9999999)
        return true;
    for (int e : kMunicipiosExcecao)
        if (codigo / 10 == e / 10)
            return std::find(std::begin(kMunicipiosExcecao), std::end(kMunicipiosExcecao),
                             codigo) != std::end(kMunicipiosExcecao);
    // Guarantees seven digits, which the cuts and indexes below need.
    if (codigo < 1000000 || codigo > 9999999)
        return false;
    std::string d = std::to_string(codigo);
    if (!ValidaCodigoUF(codigo / 100000) || d.substr(2, 4) == "0000")
        return false;
    static constexpr int pesos[] = {1, 2, 1, 2, 1, 2, 0};
    int soma = 0;
    for (int i = 0; i < 7; ++i) {
        int p = (d[i] - '0') * pesos[i];
        // A product of two digits counts as the sum of its digits. For 3550308 the terms are 3, 1
        // (from 10), 5, 0, 3 and 0, sum 12, so the check digit is 10 - 2 = 8.
        soma += p >= 10 ? p / 10 + p % 10 : p;
    }
    int dv = soma % 10 == 0 ? 0 : 10 - soma % 10;
    return dv == d[6] - '0';
}

int ValidaCodigoPais(int codigo) {
    if (std::find(std::begin(kPaises), std::end(kPaises), codigo) != std::end(kPaises))
        return 1;
    if (codigo < 0 || codigo > 9999)
        return -1;
    std::string d = NumeroComZeros(codigo, 4);
    int s = (d[0] - '0') * 4 + (d[1] - '0') * 3 + (d[2] - '0') * 2;
    int r = s % 11;
    if (r < 2 && d[3] == '0')
        return 0;
    // Code 19 is read as "0019": sum 1 * 2 = 2, remainder 2, expected digit 9, so the result is 0.
    // With a remainder below 2 this text has two characters and cannot match, so only the zero
    // tested above passes.
    return std::to_string(11 - r) == d.substr(3, 1) ? 0 : -1;
}

int ValidaItemListaServicos(int codigo) {
    int posicao = 0;
    for (const auto& [de, ate] : kListaServicos) {
        // Earlier ranges count in full: for 302 the first two hold 8 + 1 items, so the position is
        // 10. Codes in the gaps, such as 301, fall through to 0. Reordering or widening a range
        // shifts every later position.
        if (codigo >= de && codigo <= ate)
            return posicao + (codigo - de) + 1;
        posicao += ate - de + 1;
    }
    return 0;
}

bool ValidaAnoMes(std::string_view texto) {
    if (texto.size() != 4 || !ContemSoDigitos(texto))
        return false;
    int mes = (texto[2] - '0') * 10 + (texto[3] - '0');
    return mes >= 1 && mes <= 12;
}

bool ValidaModeloNFReferenciada(int modelo, double versao) {
    // Model 1 is accepted in any version, model 2 only from 4.0 on.
    return versao >= 4.0 ? (modelo == 1 || modelo == 2) : modelo == 1;
}

// Separators are dropped first. What remains is a leading 2 or 4, the two-digit year, a sequence
// and a Modulo11 digit over all that precedes it.
bool ValidaNumeroDI(std::string_view texto, int anoAtual) {
    std::string d = SoDigitos(texto);
    if (d.size() != 11 && d.size() != 12)
        return false;
    if (d[0] != '2' && d[0] != '4')
        return false;
    if (!AnoProximo(d.substr(1, 2), anoAtual, 1))
        return false;
    return Modulo11(d.substr(0, d.size() - 1)) == d.back() - '0';
}

// Takes bare digits only and has no check digit, so length and year are the whole test.
bool ValidaNumeroDSI(std::string_view texto, int anoAtual) {
    return texto.size() == 12 && ContemSoDigitos(texto) &&
           AnoProximo(texto.substr(0, 2), anoAtual, 1);
}

bool ValidaNumeroRE(std::string_view texto, int anoAtual) {
    if (texto.size() != 12 || !ContemSoDigitos(texto) ||
        !AnoProximo(texto.substr(0, 2), anoAtual, 1))
        return false;
    // The last three digits are a sequence of their own, and 000 is refused.
    int seq = ParteNumerica(texto, 9, 3);
    return seq >= 1 && seq <= 999;
}

bool ValidaNumeroDrawback(std::string_view texto, int anoAtual) {
    std::string d = SoDigitos(texto);
    // An 11-digit number carries a four-digit year, cut here to two: "20240012348" becomes
    // "240012348". Modulo11 over the first eight digits gives 8, which matches the last.
    if (d.size() == 11)
        d = d.substr(2);
    if (d.size() != 9 || !AnoProximo(d.substr(0, 2), anoAtual, 2))
        return false;
    return Modulo11(d.substr(0, 8)) == d[8] - '0';
}

bool ValidaNumeroRECOPI(std::string_view texto) {
    std::string d = SoDigitos(texto);
    if (d.size() != 20)
        return false;
    // Weights grow from 1 at the left and the remainder itself is the digit, with 10 written as 0.
    // The second digit is computed over 19 positions, so it covers the first one too.
    auto dv = [&](size_t n) {
        int s = 0;
        for (size_t i = 0; i < n; ++i)
            s += (d[i] - '0') * static_cast<int>(i + 1);
        int r = s % 11;
        return r == 10 ? 0 : r;
    };
    return dv(18) == d[18] - '0' && dv(19) == d[19] - '0';
}

bool ValidaCodigoNVE(std::string_view texto) {
    if (texto.size() != 6)
        return false;
    for (int i = 0; i < 2; ++i)
        if (!std::isalpha(static_cast<unsigned char>(texto[i])))
            return false;
    return ContemSoDigitos(texto.substr(2));
}

std::string ValidaGTIN(std::string_view gtin) {
    std::string g(Apara(gtin));
    // Empty text stops here as well, so g.back() below has a character to read.
    if (!ContemSoDigitos(g))
        return "GTIN inválido: só pode conter dígitos";
    if (g.size() != 8 && g.size() != 12 && g.size() != 13 && g.size() != 14)
        return "GTIN inválido: tamanho deve ser 8, 12, 13 ou 14";
    int soma = 0;
    for (size_t i = 0; i + 1 < g.size(); ++i) {
        // Counting from the right lets the four lengths share one rule. For "96385074" the
        // weighted sum is 86, so the digit is 4.
        size_t daDireita = g.size() - 1 - i;  // 1 for the digit just before the check digit
        soma += (g[i] - '0') * (daDireita % 2 == 1 ? 3 : 1);
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    int dv = (10 - soma % 10) % 10;
    if (dv != g.back() - '0')
        return "GTIN inválido: dígito verificador não confere";
    return {};
}

std::string AjustaNumeroEndereco(bool ajustar, std::string_view nro) {
    std::string n(Apara(nro));
    // Only numbers made of digits alone are padded to three: "5" becomes "005", while "12A" stays
    // as it is.
    if (ajustar && ContemSoDigitos(n)) {
        if (n.size() == 1)
            n = "00" + n;
        else if (n.size() == 2)
            n = "0" + n;
    }
    return n;
}

// Names are compared whole and with case, so "IBSCBS" does not match "IBSCBSTot". The view points
// to static text and stays valid after the call.
std::string_view DescricaoDoGrupoNaoGuardado(std::string_view nome) {
    struct Grupo {
        std::string_view nome, descricao;
    };
    static constexpr Grupo kGrupos[] = {
        {"IBSCBS", "IBS e CBS da reforma tributária"},
        {"IBSCBSTot", "totais do IBS e da CBS"},
        {"IS", "Imposto Seletivo"},
        {"ISTot", "total do Imposto Seletivo"},
        {"gCompraGov", "compra governamental"},
        {"infSolicNFF", "solicitação da NFF"},
        {"infPAA", "assinatura do PAA"},
    };
    for (const Grupo& g : kGrupos)
        if (g.nome == nome)
            return g.descricao;
    return {};
}

std::vector<std::string> GruposNaoGuardados(std::string_view xml) {
    std::vector<std::string> r;
    std::vector<std::string_view> vistos;
    for (size_t p = xml.find('<'); p != std::string_view::npos; p = xml.find('<', p + 1)) {
        // In a closing tag the slash ends the name at once, leaving it empty and without a
        // description, so only opening and empty elements are counted.
        const size_t f = xml.find_first_of(" \t\r\n/>", p + 1);
        if (f == std::string_view::npos)
            break;
        std::string_view q = xml.substr(p + 1, f - p - 1);
        const size_t dp = q.find(':');
        if (dp != std::string_view::npos)
            q = q.substr(dp + 1);
        const std::string_view descricao = DescricaoDoGrupoNaoGuardado(q);
        if (descricao.empty() || std::find(vistos.begin(), vistos.end(), q) != vistos.end())
            continue;
        vistos.push_back(q);
        r.push_back("<" + std::string(q) + "> (" + std::string(descricao) + ")");
    }
    return r;
}

bool ContemSoDigitos(std::string_view texto) {
    return !texto.empty() &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string SoDigitos(std::string_view texto) {
    std::string r(texto.size(), '\0');
    size_t n = 0;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            r[n++] = c;
    r.resize(n);
    return r;
}

// Positions count from 1, so that 0 can mean not found: "b" in "abcb" from 3 gives 4. A start
// below 1 counts as 1.
int PosicaoAPartirDe(std::string_view sub, std::string_view texto, int inicio) {
    if (inicio < 1)
        inicio = 1;
    size_t p = texto.find(sub, static_cast<size_t>(inicio - 1));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string NomeMunicipioPorCodigo(std::string_view UF, int codigo, std::string_view pasta) {
    std::ifstream in(ArquivoMunicipios(UF, pasta));
    if (!in)
        return {};
    std::string cod = std::to_string(codigo), linha;
    while (std::getline(in, linha)) {
        // The first line holding the code wins; what remains after the code is removed is the
        // name.
        size_t p = linha.find(cod);
        if (p != std::string::npos) {
            linha.erase(p, cod.size());
            return std::string(Apara(linha));
        }
    }
    return {};
}

int CodigoMunicipioPorNome(std::string_view nome, std::string_view UF, std::string_view pasta) {
    std::ifstream in(ArquivoMunicipios(UF, pasta));
    if (!in)
        return 0;
    std::string procurado = RemoveAcentosMaiusculas(nome), linha;
    if (procurado.empty())
        return 0;
    while (std::getline(in, linha)) {
        std::string l = RemoveAcentosMaiusculas(linha);
        // The line was trimmed by the cleaning; its name starts after the code and one blank.
        size_t p = l.find(procurado);
        if (p != std::string::npos && p == 8) {
            long long n = 0;
            // The code comes from the untouched line, not the cleaned one, and stays 0 if its
            // first seven characters hold no number.
            LeInteiro(Apara(std::string_view(linha).substr(0, 7)), n);
            return static_cast<int>(n);
        }
    }
    return 0;
}

std::string CalculaHashCSRT(std::string_view CSRT, std::string_view chave) {
    // The order is part of the result: CSRT first, then the key exactly as given, with no
    // filtering of digits.
    std::string dados = std::string(CSRT) + std::string(chave);
    unsigned char dig[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(dados.data()), dados.size(), dig);
    unsigned char b64[64];
    // The 20 bytes become 28 characters plus a closing null, which the returned length leaves out.
    int n = EVP_EncodeBlock(b64, dig, SHA_DIGEST_LENGTH);
    return std::string(reinterpret_cast<char*>(b64), n);
}

// Only the characters after each '<' are compared: the document is neither copied nor lowered.
bool XMLEstaAssinado(std::string_view xml) {
    static constexpr std::string_view kNome = "signature";
    // From the end: a signature closes the document it signs.
    for (size_t p = xml.size(); p > 0;) {
        const void* q = memrchr(xml.data(), '<', p);
        if (!q)
            return false;
        // The next search covers only what lies before this '<', so the loop moves backwards and
        // ends.
        p = static_cast<size_t>(static_cast<const char*>(q) - xml.data());
        // Too close to the end to hold the name; skipping it keeps the comparison inside the text.
        if (xml.size() - p - 1 < kNome.size())
            continue;
        size_t i = 0;
        // Setting bit 0x20 turns an ASCII capital into its small letter. A closing tag fails on
        // its slash, so the match comes from the opening one.
        while (i < kNome.size() && (xml[p + 1 + i] | 0x20) == kNome[i])
            ++i;
        if (i == kNome.size())
            return true;
    }
    return false;
}

}  // namespace zx::fiscal
