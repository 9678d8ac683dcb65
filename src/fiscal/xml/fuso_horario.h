#pragma once

#include <string>
#include <string_view>

#include "fiscal/xml/datahora.h"

namespace zx::fiscal {

enum TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

// How the UTC offset of the documents' date-times is found. One shared instance for the program.
class TTimeZoneConf {
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return modo_; }
    const std::string& TimeZoneStr() const { return timeZoneStr_; }
    void AtribuiModoDeteccao(TTimeZoneModoDeteccao modo);
    // Raises std::invalid_argument with the system's message when the text is not an offset.
    void AtribuiTimeZoneStr(std::string_view valor);
    void Assign(const TTimeZoneConf& origem) {
        modo_ = origem.modo_;
        timeZoneStr_ = origem.timeZoneStr_;
    }

private:
    TTimeZoneModoDeteccao modo_ = tzSistema;
    std::string timeZoneStr_;
};

TTimeZoneConf& ConfiguracaoFusoHorario();

// Offset text such as "-03:00" for a state at a moment, by the shared setting.
std::string FusoHorarioDaUF(std::string_view UF, TDateTime momento);
std::string FusoHorarioDaMaquina();
// A date-time as a document writes it: with `fusoLido` when the value was read with one, else
// with the state's offset by the shared setting. Left at the system zone, a Brazilian state's
// document never takes the machine's zone: the machine's clock is turned into the state's
// time and written with the state's offset (15:00 on a UTC machine is 12:00:00-03:00 in SP).
std::string DataHoraXMLDaUF(TDateTime momento, std::string_view UF, std::string_view fusoLido = {});
// The state's wall-clock time at an instant given in UTC, by the same rule as the offset that
// FusoDaHoraLocalDaUF writes beside it.
TDateTime HoraLocalDaUF(std::string_view UF, TDateTime utc);
// The offset of a time that already is the state's own wall-clock time (a date or hour stored
// or typed in the company, not the machine's clock): left at the system zone, the state's
// offset for a Brazilian state; otherwise as FusoHorarioDaUF.
std::string FusoDaHoraLocalDaUF(std::string_view UF, TDateTime momento);
bool EstaNoHorarioDeVerao(std::string_view UF, TDateTime momento);
TDateTime InicioHorarioVerao(int ano);
TDateTime FimHorarioVerao(int ano);
TDateTime DomingoDePascoa(int ano);
TDateTime TercaDeCarnaval(int ano);

}  // namespace zx::fiscal
