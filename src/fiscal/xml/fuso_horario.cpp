/*
 * Gives the UTC offset written beside a document's times and moves times between UTC, the
 * machine's clock and a state's clock. The shared TTimeZoneConf picks the source: the machine, the
 * state's table or a text set by hand. FusoDoEstado reads the table and adds the summer hour,
 * whose season is worked out from Sundays and Easter. DataHoraXMLDaUF and HoraLocalDaUF go through
 * UTC and ask for the offset twice, because it depends on the local time being sought.
 */
#include "fiscal/xml/fuso_horario.h"

#include <ctime>
#include <stdexcept>

namespace zx::fiscal {

namespace {

// Brazil abolished daylight saving in 2019: the last season began in November 2018.
constexpr int kUltimaTemporadaVerao = 2018;

// The dots around the state make it match whole entries: "SP" is searched as ".SP.". Case counts,
// and the lists must begin and end with a dot for their outer entries to be found.
bool NaLista(std::string_view lista, std::string_view UF) {
    if (UF.empty())
        return false;
    std::string marca = "." + std::string(UF) + ".";
    return lista.find(marca) != std::string_view::npos;
}

constexpr std::string_view kUTC4 = ".AM.RR.RO.MT.MS.";
constexpr std::string_view kUTC3 =
    ".AP.PA.MA.PI.TO.GO.CE.RN.PB.PE.AL.SE.BA.MG.ES.RJ.SP.PR.SC.RS.DF.";
constexpr std::string_view kUTC5 = ".AC.";
constexpr std::string_view kHorarioVerao = ".MT.MS.GO.MG.ES.RJ.SP.PR.SC.RS.DF.";

TDateTime PrimeiroDomingo(int ano, int mes) {
    for (int d = 1; d <= 7; ++d) {
        TDateTime t = CodificaData(ano, mes, d);
        if (DiaDaSemana(t) == 0)
            return t;
    }
    return {};
}

// The first Sunday falls on day 1 to 7, so two weeks later is day 15 to 21.
TDateTime TerceiroDomingo(int ano, int mes) {
    return TDateTime(PrimeiroDomingo(ano, mes).valor + 14);
}

bool LeNumero(std::string_view s, int& n) {
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9')
        return false;
    n = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

}  // namespace

TTimeZoneConf& ConfiguracaoFusoHorario() {
    static TTimeZoneConf conf;
    return conf;
}

// Leaving manual mode drops the text. Entering it without one takes the machine's present offset,
// so FusoHorarioDaUF has a text to return.
void TTimeZoneConf::AtribuiModoDeteccao(TTimeZoneModoDeteccao modo) {
    modo_ = modo;
    if (modo_ != tzManual)
        timeZoneStr_.clear();
    else if (timeZoneStr_.empty())
        timeZoneStr_ = FusoHorarioDaMaquina();
}

void TTimeZoneConf::AtribuiTimeZoneStr(std::string_view valor) {
    if (valor == timeZoneStr_)
        return;
    if (modo_ != tzManual) {
        timeZoneStr_.clear();
        return;
    }
    // The trimmed view only tells a blank text from a given one. The checks below read the text as
    // passed, and it is stored after the last of them, so a refused text leaves the old setting in
    // place.
    std::string_view v = valor;
    while (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ')
        v.remove_prefix(1);
    while (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ')
        v.remove_suffix(1);
    if (v.empty()) {
        timeZoneStr_ = FusoHorarioDaMaquina();
        return;
    }
    if (valor.size() != 6)
        throw std::invalid_argument("Tamanho de TimeZone deve ser 6. Ex: -03:00");
    if (valor[0] != '+' && valor[0] != '-')
        throw std::invalid_argument("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
    if (valor[3] != ':')
        throw std::invalid_argument("Quarto caractere deve ser \":\". Ex: -03:00");
    int hora = 0, minuto = 0;
    // The sign joins the hour before the range test: "-12:00" gives -12 and is refused, "+14:00"
    // passes.
    if (!LeNumero(valor.substr(1, 2), hora) || (valor[0] == '-' ? -hora : hora) < -11 ||
        (valor[0] == '-' ? -hora : hora) > 14)
        throw std::invalid_argument("Hora deve estar entre -11 a +14. Ex: -03:00");
    if (!LeNumero(valor.substr(4, 2), minuto) || minuto > 59)
        throw std::invalid_argument("Minuto deve estar entre 0 a 59. Ex: -03:00");
    timeZoneStr_ = std::string(valor);
}

std::string FusoHorarioDaMaquina() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    long seg = tm.tm_gmtoff;
    char sinal = seg < 0 ? '-' : '+';
    if (seg < 0)
        seg = -seg;
    int h = static_cast<int>(seg / 3600), m = static_cast<int>(seg / 60 % 60);
    std::string s(1, sinal);
    s += static_cast<char>('0' + h / 10);
    s += static_cast<char>('0' + h % 10);
    s += ':';
    s += static_cast<char>('0' + m / 10);
    s += static_cast<char>('0' + m % 10);
    return s;
}

namespace {

// The machine's offset, in seconds, at a moment of its own clock.
long SegundosDaMaquina(TDateTime momento) {
    PartesDataHora p = DecodificaDataHora(momento);
    std::tm tm{};
    tm.tm_year = p.ano - 1900;
    tm.tm_mon = p.mes - 1;
    tm.tm_mday = p.dia;
    tm.tm_hour = p.hora;
    tm.tm_min = p.minuto;
    tm.tm_sec = p.segundo;
    // Lets mktime decide whether daylight saving holds at that time, and so which offset it leaves
    // in tm_gmtoff.
    tm.tm_isdst = -1;
    if (std::mktime(&tm) == static_cast<std::time_t>(-1))
        return 0;
    return tm.tm_gmtoff;
}

// "-03:00" in seconds.
long SegundosDoFuso(std::string_view fuso) {
    int h = 0, m = 0;
    if (fuso.size() != 6 || !LeNumero(fuso.substr(1, 2), h) || !LeNumero(fuso.substr(4, 2), m))
        return 0;
    const long s = h * 3600L + m * 60L;
    return fuso[0] == '-' ? -s : s;
}

// Empty, "90" and "91" are in no list, so they are not a Brazilian state here, though FusoDoEstado
// gives them the offset of DF.
bool UFBrasileira(std::string_view UF) {
    return NaLista(kUTC3, UF) || NaLista(kUTC4, UF) || NaLista(kUTC5, UF);
}

std::string FusoDoEstado(std::string_view UF, TDateTime momento) {
    std::string_view uf = (UF == "90" || UF == "91" || UF.empty()) ? std::string_view("DF") : UF;
    bool verao = EstaNoHorarioDeVerao(uf, momento);
    if (NaLista(kUTC4, uf))
        return verao ? "-03:00" : "-04:00";
    if (NaLista(kUTC3, uf))
        return verao ? "-02:00" : "-03:00";
    if (NaLista(kUTC5, uf))
        return "-05:00";
    return "-03:00";
}

}  // namespace

std::string DataHoraXMLDaUF(TDateTime momento, std::string_view UF, std::string_view fusoLido) {
    if (!fusoLido.empty())
        return FormataDataHoraXML(momento) + std::string(fusoLido);
    if (ConfiguracaoFusoHorario().ModoDeteccao() != tzSistema || !UFBrasileira(UF))
        return FormataDataHoraXML(momento) + FusoHorarioDaUF(UF, momento);
    // The instant the machine's clock means, seen from the state; the state's own offset is
    // taken at the state's time (daylight saving of past years).
    const double utc = momento.valor - SegundosDaMaquina(momento) / 86400.0;
    // UTC-3 is only the first guess at the state's time. With the machine at -03:00, 14:00 is
    // 17:00 UTC; AM has -04:00, so 13:00 is written with "-04:00".
    std::string fuso = FusoDoEstado(UF, TDateTime(utc - 3 / 24.0));
    TDateTime local(utc + SegundosDoFuso(fuso) / 86400.0);
    fuso = FusoDoEstado(UF, local);
    local = TDateTime(utc + SegundosDoFuso(fuso) / 86400.0);
    return FormataDataHoraXML(local) + fuso;
}

// Gauss's method. For 2024, a = 4 and b = 5, and 9 is below 10: 22 + 9 is 31 March. For 2019, a =
// 29 and b = 1: 30 - 9 is 21 April.
TDateTime DomingoDePascoa(int ano) {
    int a = (19 * (ano % 19) + 24) % 30;
    int b = (2 * (ano % 4) + 4 * (ano % 7) + 6 * a + 5) % 7;
    if (a + b < 10)
        return CodificaData(ano, 3, 22 + a + b);
    return CodificaData(ano, 4, a + b - 9);
}

TDateTime TercaDeCarnaval(int ano) {
    return TDateTime(DomingoDePascoa(ano).valor - 47);
}

TDateTime InicioHorarioVerao(int ano) {
    return ano < 2018 ? TerceiroDomingo(ano, 10) : PrimeiroDomingo(ano, 11);
}

// The season does not end on Carnival Sunday, two days before the Tuesday, but a week later. In
// 2015 the third Sunday was 15 February and the Tuesday the 17th, so it ended on the 22nd.
TDateTime FimHorarioVerao(int ano) {
    TDateTime fim = TerceiroDomingo(ano, 2);
    if (fim.valor == TercaDeCarnaval(ano).valor - 2)
        fim.valor += 7;
    return fim;
}

bool EstaNoHorarioDeVerao(std::string_view UF, TDateTime momento) {
    PartesDataHora p = DecodificaDataHora(momento);
    // A season goes by the year it starts in, so months before October belong to the year before:
    // January 2018 is tested against 15 October 2017 to 18 February 2018.
    int ano = p.mes < 10 ? p.ano - 1 : p.ano;
    if (ano > kUltimaTemporadaVerao)
        return false;
    return momento.valor >= InicioHorarioVerao(ano).valor &&
           momento.valor <= FimHorarioVerao(ano + 1).valor && NaLista(kHorarioVerao, UF);
}

TDateTime HoraLocalDaUF(std::string_view UF, TDateTime utc) {
    if (ConfiguracaoFusoHorario().ModoDeteccao() == tzSistema && !UFBrasileira(UF)) {
        // The machine's own zone: its offset at that instant.
        const long agora = SegundosDaMaquina(utc);
        return TDateTime(utc.valor + SegundosDaMaquina(TDateTime(utc.valor + agora / 86400.0)) / 86400.0);
    }
    // The offset is taken at the state's time (daylight saving of past years), as it is written.
    const auto fuso = [&](TDateTime local) { return SegundosDoFuso(FusoDaHoraLocalDaUF(UF, local)); };
    TDateTime local(utc.valor + fuso(TDateTime(utc.valor - 3 / 24.0)) / 86400.0);
    return TDateTime(utc.valor + fuso(local) / 86400.0);
}

std::string FusoDaHoraLocalDaUF(std::string_view UF, TDateTime momento) {
    if (ConfiguracaoFusoHorario().ModoDeteccao() == tzSistema && UFBrasileira(UF))
        return FusoDoEstado(UF, momento);
    return FusoHorarioDaUF(UF, momento);
}

// In system mode neither argument counts: the offset is the machine's at the time of the call, not
// at the given moment.
std::string FusoHorarioDaUF(std::string_view UF, TDateTime momento) {
    const TTimeZoneConf& conf = ConfiguracaoFusoHorario();
    if (conf.ModoDeteccao() == tzSistema)
        return FusoHorarioDaMaquina();
    if (conf.ModoDeteccao() == tzManual)
        return conf.TimeZoneStr();
    return FusoDoEstado(UF, momento);
}

}  // namespace zx::fiscal
