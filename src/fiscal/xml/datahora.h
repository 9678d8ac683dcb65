#pragma once

#include <string>

namespace zx::fiscal {

// A date-time of the fiscal models: days since 30/12/1899 with the time as the fraction;
// 0 (30/12/1899 00:00) means "not informed".
struct TDateTime {
    double valor = 0;
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double v) : valor(v) {}
    friend constexpr bool operator==(TDateTime a, TDateTime b) = default;
};

struct PartesDataHora {
    int ano = 1899, mes = 12, dia = 30, hora = 0, minuto = 0, segundo = 0;
};

TDateTime CodificaData(int ano, int mes, int dia);
TDateTime CodificaDataHora(int ano, int mes, int dia, int hora, int minuto, int segundo);
PartesDataHora DecodificaDataHora(TDateTime dt);
// The machine's local date and time, to the second.
TDateTime DataHoraLocalAtual();
// 0 Sunday .. 6 Saturday
int DiaDaSemana(TDateTime dt);

// YYYY-MM-DDTHH:MM:SS, no fraction, no zone.
std::string FormataDataHoraXML(TDateTime momento);
// YYYY-MM-DD
std::string FormataDataXML(TDateTime momento);

}  // namespace zx::fiscal
