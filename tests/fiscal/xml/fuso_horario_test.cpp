/*
 * Checks the offset given to a Brazilian state at a moment, and the date and time text written
 * with it. The detection mode in the shared setting decides the source of the offset: the machine,
 * the state's own rules with daylight saving, or a text set by hand. A test sets that mode before
 * it asks for an offset. The last tests also change the machine's zone, because in system mode a
 * clock may have to be turned into the state's time before it is written.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/zona_da_maquina.h"

namespace zx::fiscal {
namespace {

// The shared setting is global: each test sets the mode it needs and restores the default.
class FusoHorario : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a mode or a manual text left behind cannot change the
    // tests that follow.
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

struct CasoFuso {
    const char* nome;
    const char* uf;
    TDateTime momento;
    const char* fuso;
};

// The rows sit around the season's edges. It starts on the third Sunday of October, 15/10/2017,
// but on the first Sunday of November in 2018, so 21/10/2018 is still -03:00. It ends on the third
// Sunday of February unless that is carnival's: in 2012 the 19th was, so the end moved to the 26th
// and the 22nd is still -02:00.
const CasoFuso kFusos[] = {
    {"SP no verão de 2017", "SP", CodificaDataHora(2017, 12, 15, 10, 0, 0), "-02:00"},
    {"BA no mesmo dia", "BA", CodificaDataHora(2017, 12, 15, 10, 0, 0), "-03:00"},
    {"SP antes do início de 2017", "SP", CodificaDataHora(2017, 10, 14, 23, 0, 0), "-03:00"},
    {"SP no início de 2017", "SP", CodificaData(2017, 10, 15), "-02:00"},
    {"SP em 20/10/2018: ainda não começou", "SP", CodificaData(2018, 10, 21), "-03:00"},
    {"SP no primeiro domingo de novembro de 2018", "SP", CodificaData(2018, 11, 4), "-02:00"},
    {"SP em janeiro de 2019", "SP", CodificaData(2019, 1, 15), "-02:00"},
    {"SP depois de 17/02/2019", "SP", CodificaDataHora(2019, 2, 17, 12, 0, 0), "-03:00"},
    {"SP em dezembro de 2019: horário de verão abolido", "SP", CodificaData(2019, 12, 15),
     "-03:00"},
    {"SP em janeiro de 2024", "SP", CodificaData(2024, 1, 15), "-03:00"},
    {"MT no verão", "MT", CodificaData(2017, 12, 15), "-03:00"},
    {"MT fora do verão", "MT", CodificaData(2017, 7, 1), "-04:00"},
    {"AM nunca tem verão", "AM", CodificaData(2017, 12, 15), "-04:00"},
    {"AC", "AC", CodificaData(2017, 12, 15), "-05:00"},
    {"exterior", "EX", CodificaData(2017, 12, 15), "-03:00"},
    {"código 91 vale DF", "91", CodificaData(2017, 12, 15), "-02:00"},
    {"carnaval de 2012 adia o fim", "RJ", CodificaData(2012, 2, 22), "-02:00"},
    {"depois do fim adiado", "RJ", CodificaDataHora(2012, 2, 26, 1, 0, 0), "-03:00"},
};

TEST_F(FusoHorario, ByStateWithDaylightSavingUntil2019) {
    // In the default mode the state would be ignored and the rows would compare against the
    // machine's offset.
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    for (const CasoFuso& c : kFusos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FusoHorarioDaUF(c.uf, c.momento), c.fuso);
    }
}

TEST_F(FusoHorario, SeasonBoundaries) {
    EXPECT_EQ(InicioHorarioVerao(2017), CodificaData(2017, 10, 15));
    EXPECT_EQ(InicioHorarioVerao(2018), CodificaData(2018, 11, 4));
    EXPECT_EQ(FimHorarioVerao(2018), CodificaData(2018, 2, 18));
    EXPECT_EQ(FimHorarioVerao(2012), CodificaData(2012, 2, 26));
    EXPECT_EQ(DomingoDePascoa(2024), CodificaData(2024, 3, 31));
    // Carnival Tuesday is 47 days before Easter: 31/03/2024 less 47 days is 13/02/2024.
    EXPECT_EQ(TercaDeCarnaval(2024), CodificaData(2024, 2, 13));
    // January lies inside a season's months, but no season began in 2019, so the year decides.
    EXPECT_FALSE(EstaNoHorarioDeVerao("SP", CodificaData(2020, 1, 10)));
}

TEST_F(FusoHorario, SystemModeUsesTheMachineOffset) {
    // Relies on the default mode: by its state AC would give -05:00, whatever the machine's zone.
    EXPECT_EQ(FusoHorarioDaUF("AC", CodificaData(2017, 12, 15)), FusoHorarioDaMaquina());
    EXPECT_EQ(FusoHorarioDaMaquina().size(), 6u);
}

struct CasoManual {
    const char* valor;
    // Empty when the value must be accepted.
    const char* erro;
};

TEST_F(FusoHorario, ManualOffsetIsCheckedWithTheSystemMessages) {
    TTimeZoneConf& conf = ConfiguracaoFusoHorario();
    conf.AtribuiTimeZoneStr("-02:00");
    EXPECT_EQ(conf.TimeZoneStr(), "") << "outside the manual mode the text is cleared";
    conf.AtribuiModoDeteccao(tzManual);
    // Entering the manual mode fills the text with the machine's offset, so it is not empty before
    // a value is set.
    EXPECT_EQ(conf.TimeZoneStr(), FusoHorarioDaMaquina());
    // The refusals follow the order of the checks: -0300 lacks the colon too, but its five
    // characters are reported first. The hour limits are inclusive, so +14:00 and -11:00 pass
    // while -12:00 does not. The accepted rows come last, after the refusals have been compared
    // with the offset first filled in.
    const CasoManual casos[] = {
        {"-0300", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"03:000", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"-15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
        {"+14:00", ""},
        {"-11:00", ""},
    };
    for (const CasoManual& c : casos) {
        SCOPED_TRACE(c.valor);
        std::string antes = conf.TimeZoneStr();
        if (*c.erro) {
            try {
                conf.AtribuiTimeZoneStr(c.valor);
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), c.erro);
            }
            // A refused value must leave the earlier text in place.
            EXPECT_EQ(conf.TimeZoneStr(), antes);
        } else {
            conf.AtribuiTimeZoneStr(c.valor);
            EXPECT_EQ(conf.TimeZoneStr(), c.valor);
            EXPECT_EQ(FusoHorarioDaUF("SP", CodificaData(2024, 1, 1)), c.valor);
        }
    }
    conf.AtribuiModoDeteccao(tzPCN);
    EXPECT_EQ(conf.TimeZoneStr(), "");
}

TEST(DataHora, FormatsWithoutZone) {
    EXPECT_EQ(FormataDataHoraXML(CodificaDataHora(2020, 1, 5, 8, 7, 6)), "2020-01-05T08:07:06");
    EXPECT_EQ(FormataDataXML(CodificaData(1999, 12, 31)), "1999-12-31");
    // Sunday is day 0; 31/03/2024 is the Easter Sunday used above.
    EXPECT_EQ(DiaDaSemana(CodificaData(2024, 3, 31)), 0);
}

}  // namespace
// Left at the system zone, a machine in another zone still writes a Brazilian state's time: the
// clock turned into the state's and its offset; a value read keeps its own, and the other
// settings are as they were.
TEST_F(FusoHorario, NaZonaDoSistemaUmaMaquinaEmUTCEscreveAHoraDoEstado) {
    ZonaDaMaquina utc("UTC");
    struct Caso {
        const char* uf;
        TDateTime relogio;
        const char* fusoLido;
        const char* escrito;
    };
    // 15:00 in UTC is 12:00 in SP, or 13:00 under the daylight saving of 2017. AM and AC cross
    // midnight, so the date, and for AC the year, moves back as well. The row with -02:00 already
    // read keeps its 15:00 unshifted, and EX, which is no state, keeps the machine's clock and
    // offset.
    const Caso casos[] = {
        {"SP", CodificaDataHora(2024, 3, 15, 15, 0, 0), "", "2024-03-15T12:00:00-03:00"},
        {"AM", CodificaDataHora(2024, 3, 15, 2, 30, 0), "", "2024-03-14T22:30:00-04:00"},
        {"AC", CodificaDataHora(2024, 1, 1, 3, 0, 0), "", "2023-12-31T22:00:00-05:00"},
        {"SP", CodificaDataHora(2017, 12, 15, 15, 0, 0), "", "2017-12-15T13:00:00-02:00"},
        {"SP", CodificaDataHora(2024, 3, 15, 15, 0, 0), "-02:00", "2024-03-15T15:00:00-02:00"},
        {"EX", CodificaDataHora(2024, 3, 15, 15, 0, 0), "", "2024-03-15T15:00:00+00:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.escrito);
        EXPECT_EQ(DataHoraXMLDaUF(c.relogio, c.uf, c.fusoLido), c.escrito);
    }
    // In the manual mode, and in tzPCN below, the clock stays at 15:00 and only the offset is
    // added; the shift belongs to the system mode.
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzManual);
    ConfiguracaoFusoHorario().AtribuiTimeZoneStr("-01:00");
    EXPECT_EQ(DataHoraXMLDaUF(CodificaDataHora(2024, 3, 15, 15, 0, 0), "SP"),
              "2024-03-15T15:00:00-01:00");
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    EXPECT_EQ(DataHoraXMLDaUF(CodificaDataHora(2024, 3, 15, 15, 0, 0), "SP"),
              "2024-03-15T15:00:00-03:00");
}

// A machine already in the state's zone writes its clock as it is.
TEST_F(FusoHorario, NaZonaDoSistemaUmaMaquinaNoFusoDoEstadoEscreveOProprioRelogio) {
    // A POSIX zone text: the name stands between angle brackets and the number counts hours west
    // of Greenwich, so 3 means -03:00.
    ZonaDaMaquina saoPaulo("<-03>3");
    EXPECT_EQ(DataHoraXMLDaUF(CodificaDataHora(2024, 3, 15, 15, 0, 0), "SP"),
              "2024-03-15T15:00:00-03:00");
}

}  // namespace zx::fiscal
