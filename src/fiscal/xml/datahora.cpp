/*
 * Converts between calendar parts and a day count whose fraction is the time, and formats the
 * result for the XML. Both directions pass through days since 1970 and shift by kDias1899 to reach
 * the 1899 base. The formatters decode first and then write fixed-width digits, so they share the
 * decoder's rounding.
 */
#include "fiscal/xml/datahora.h"

#include <ctime>

#include <cmath>

namespace zx::fiscal {

namespace {

// Days from 1970-01-01 for a civil date (proleptic Gregorian).
long DiasCivis(long y, unsigned m, unsigned d) {
    // Years start in March, which puts the leap day last. For 29/02/2024, y becomes 2023 and doy
    // is 337 + 29 - 1 = 365.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilDeDias(long z, int& ano, int& mes, int& dia) {
    // Moves day 0 to 1 March of year 0, the start of a 400-year era.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    ano = static_cast<int>(y + (mes <= 2));
}

constexpr long kDias1899 = -25569;  // 30/12/1899 counted from 01/01/1970

// Keeps only the two lowest digits, padded with zero: 7 gives 07.
void Poe2(std::string& s, int v) {
    s += static_cast<char>('0' + v / 10 % 10);
    s += static_cast<char>('0' + v % 10);
}

void Poe4(std::string& s, int v) {
    Poe2(s, v / 100);
    Poe2(s, v % 100);
}

}  // namespace

TDateTime CodificaData(int ano, int mes, int dia) {
    return TDateTime(static_cast<double>(DiasCivis(ano, mes, dia) - kDias1899));
}

TDateTime CodificaDataHora(int ano, int mes, int dia, int hora, int minuto, int segundo) {
    return TDateTime(CodificaData(ano, mes, dia).valor +
                     (hora * 3600 + minuto * 60 + segundo) / 86400.0);
}

PartesDataHora DecodificaDataHora(TDateTime dt) {
    PartesDataHora p;
    // Whole milliseconds, as the Delphi date-time does, so 10:00:00 never reads as 09:59:59.
    long long ms = std::llround(dt.valor * 86400000.0);
    // Rounds down, so the rest is never negative: -0.75 gives day -1 and 06:00.
    long long dias = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    long long resto = ms - dias * 86400000;
    CivilDeDias(static_cast<long>(dias + kDias1899), p.ano, p.mes, p.dia);
    long long seg = resto / 1000;
    p.hora = static_cast<int>(seg / 3600);
    p.minuto = static_cast<int>(seg / 60 % 60);
    p.segundo = static_cast<int>(seg % 60);
    return p;
}

int DiaDaSemana(TDateTime dt) {
    long dias = static_cast<long>(std::floor(dt.valor)) + kDias1899;  // days since 1970-01-01
    long w = (dias + 4) % 7;                                          // 1970-01-01 was Thursday
    // The remainder can be negative before 1970: day 0 gives -1, which becomes 6, Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string FormataDataHoraXML(TDateTime momento) {
    PartesDataHora p = DecodificaDataHora(momento);
    std::string s;
    s.reserve(19);
    Poe4(s, p.ano);
    s += '-';
    Poe2(s, p.mes);
    s += '-';
    Poe2(s, p.dia);
    s += 'T';
    Poe2(s, p.hora);
    s += ':';
    Poe2(s, p.minuto);
    s += ':';
    Poe2(s, p.segundo);
    return s;
}

std::string FormataDataXML(TDateTime momento) {
    // The first 10 characters are the date part.
    return FormataDataHoraXML(momento).substr(0, 10);
}

TDateTime DataHoraLocalAtual() {
    std::time_t t = std::time(nullptr);
    struct tm lt {};
    localtime_r(&t, &lt);
    // tm counts years from 1900 and months from 0.
    return CodificaDataHora(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                            lt.tm_sec);
}

}  // namespace zx::fiscal
