/*
 * Converts between the enumerations used by fiscal documents and the short texts that stand for
 * them in XML, with a few one-way lookups to descriptions, group IDs and tag suffixes. Most
 * conversions are a constant table plus a pair of functions stamped out by one macro, so both
 * directions read the same rows. ICMS and CSOSN situations are written by hand because their
 * written and read texts differ. Event types and schema names instead use arrays whose positions
 * must match the enumerators. The only mutable state is a registry of converters per document
 * type, which must be filled through RegistraConversaoTipoDocumento before TextoParaTipoEvento can
 * recognise a code.
 */
#include "fiscal/xml/conversao.h"

#include <stdexcept>
#include <vector>

#include "fiscal/xml/conversao_tabela.h"

namespace zx::fiscal {

namespace {

// Each row in this and the following tables pairs a text with its enumerator. The tables must
// remain named objects with static storage, because ZX_PAR_CONVERSAO passes them as template
// arguments, which a local or temporary array could not satisfy.
constexpr ParCodigo<TdfeCondicaoPagamento> kIndPag[] = {
    {"0", cpVista}, {"1", cpPrazo}, {"2", cpOutros}, {"", cpNenhum}};
constexpr ParCodigo<TdfeTipoImpressao> kTpImp[] = {{"0", tiSemGeracao}, {"1", tiRetrato},
                                                   {"2", tiPaisagem},   {"3", tiSimplificado},
                                                   {"4", tiNFCe},       {"5", tiMsgEletronica}};
// The codes start at "1"; there is no "0" row, unlike kTpImp and kProcEmi, so a numeric zero
// turned into text has no counterpart here.
constexpr ParCodigo<TdfeTipoEmissao> kTpEmis[] = {
    {"1", teNormal}, {"2", teContingencia}, {"3", teSCAN},  {"4", teDPEC},   {"5", teFSDA},
    {"6", teSVCAN},  {"7", teSVCRS},        {"8", teSVCSP}, {"9", teOffLine}};
// These two codes decide whether a document is marked for production or for testing, so swapping
// the enumerators would silently change the environment written to the XML.
constexpr ParCodigo<TdfeTipoAmbiente> kTpAmb[] = {{"1", taProducao}, {"2", taHomologacao}};
constexpr ParCodigo<TdfeModoEmissao> kProcEmi[] = {{"0", meAplicativoContribuinte},
                                                   {"1", meAvulsaFisco},
                                                   {"2", meAvulsaContribuinte},
                                                   {"3", meAplicativoFisco}};
constexpr ParCodigo<TdfeLocalDestino> kIdDest[] = {
    {"1", ldInterna}, {"2", ldInterestadual}, {"3", ldExterior}};
constexpr ParCodigo<TdfeOperacaoConsumidor> kIndFinal[] = {{"0", icfNormal},
                                                           {"1", icfConsumidorFinal}};
// The sequence jumps from "5" to "9". The code cannot be derived from the enumerator's position,
// which is why every row spells out its own text.
constexpr ParCodigo<TdfeIndicadorPresenca> kIndPres[] = {
    {"0", ipNaoSeAplica},     {"1", ipPresencial},       {"2", ipInternet},
    {"3", ipTeleatendimento}, {"4", ipEntregaDomicilio}, {"5", ipPresencialForaEstabelecimento},
    {"9", ipOutros}};
// Here too the codes have a gap: "1" and "2" are followed by "9", so adding one to the previous
// code would give the wrong text for ieNaoContribuinte.
constexpr ParCodigo<TdfeIndicadorIEDestinatario> kIndIEDest[] = {
    {"1", ieContribuinte}, {"2", ieIsento}, {"9", ieNaoContribuinte}};
constexpr ParCodigo<TdfeTipoOperacaoNF> kTpNF[] = {{"0", toEntrada}, {"1", toSaida}};
// A general yes/no flag in which no is "0". kIncentivo also encodes yes and no, but with "2" for
// no, so the two tables are not interchangeable.
constexpr ParCodigo<TdfeIndicadorUmZero> kUmZero[] = {{"1", iuzSim}, {"0", iuzNao}};
constexpr ParCodigo<TdfeOperacaoCSC> kIndOp[] = {
    {"1", ocsConsultar}, {"2", ocsSolicitarNovo}, {"3", ocsRevogar}};
// The codes mix a digit with an uppercase letter, so they have to be handled as text and cannot
// pass through an integer.
constexpr ParCodigo<TdfeModeloECF> kModECF[] = {
    {"", mecNenhum}, {"2B", mec2B}, {"2C", mec2C}, {"2D", mec2D}};
// The leading zero is part of the code: the rows hold "01" and "04", not "1" and "4".
constexpr ParCodigo<TdfeModeloNFPapel> kModNF[] = {{"01", mnf01}, {"04", mnf04}};

constexpr ParCodigo<TdfeOrigemProduto> kOrig[] = {{"0", orig0}, {"1", orig1}, {"2", orig2},
                                                  {"3", orig3}, {"4", orig4}, {"5", orig5},
                                                  {"6", orig6}, {"7", orig7}, {"8", orig8}};
// Used only for writing. Several enumerators share a text: cstIcms10 and cstIcmsPart10 both give
// "10", while cstIcms90, cstIcmsPart90 and cstIcmsOutraUF all give "90". The text alone therefore
// cannot tell which enumerator it came from, so this table must not be used for reading; kCSTLido
// does that job.
constexpr ParCodigo<TdfeSituacaoTributariaICMS> kCSTEscrito[] = {
    {"00", cstIcms00},    {"10", cstIcms10},  {"20", cstIcms20},      {"30", cstIcms30},
    {"40", cstIcms40},    {"41", cstIcms41},  {"45", cstIcms45},      {"50", cstIcms50},
    {"51", cstIcms51},    {"60", cstIcms60},  {"70", cstIcms70},      {"80", cstIcms80},
    {"81", cstIcms81},    {"90", cstIcms90},  {"10", cstIcmsPart10},  {"90", cstIcmsPart90},
    {"41", cstIcmsRep41}, {"", cstIcmsVazio}, {"90", cstIcmsOutraUF}, {"SN", cstIcmsSN},
    {"60", cstIcmsRep60}, {"02", cstIcms02},  {"15", cstIcms15},      {"53", cstIcms53},
    {"61", cstIcms61}};
// Used only for reading, with a distinct text in every row. The variants that kCSTEscrito merges
// are kept apart by suffixes, such as "10part" against "10" or "60rep" against "60", and by "91"
// for cstIcmsOutraUF. A caller that wants a variant must build the suffixed text before
// converting, since a bare "10" belongs to cstIcms10. There is no row for cstIcmsVazio.
constexpr ParCodigo<TdfeSituacaoTributariaICMS> kCSTLido[] = {
    {"00", cstIcms00},         {"10", cstIcms10},       {"20", cstIcms20},
    {"30", cstIcms30},         {"40", cstIcms40},       {"41", cstIcms41},
    {"45", cstIcms45},         {"50", cstIcms50},       {"51", cstIcms51},
    {"60", cstIcms60},         {"70", cstIcms70},       {"80", cstIcms80},
    {"81", cstIcms81},         {"90", cstIcms90},       {"10part", cstIcmsPart10},
    {"90part", cstIcmsPart90}, {"41rep", cstIcmsRep41}, {"91", cstIcmsOutraUF},
    {"SN", cstIcmsSN},         {"60rep", cstIcmsRep60}, {"02", cstIcms02},
    {"15", cstIcms15},         {"53", cstIcms53},       {"61", cstIcms61}};
// Maps a situation to the ID of its group and works in one direction only, because groups are
// shared: 40, 41 and 50 all give "06", the two Part variants give "10a" and the two Rep variants
// give "10b". A new situation needs a row here as well as in the written, read and description
// tables.
constexpr ParCodigo<TdfeSituacaoTributariaICMS> kCSTIDGrupo[] = {
    {"02", cstIcms00},     {"03", cstIcms10},  {"04", cstIcms20},      {"05", cstIcms30},
    {"06", cstIcms40},     {"06", cstIcms41},  {"", cstIcms45},        {"06", cstIcms50},
    {"07", cstIcms51},     {"08", cstIcms60},  {"09", cstIcms70},      {"10", cstIcms80},
    {"11", cstIcms81},     {"10", cstIcms90},  {"10a", cstIcmsPart10}, {"10a", cstIcmsPart90},
    {"10b", cstIcmsRep41}, {"", cstIcmsVazio}, {"", cstIcmsOutraUF},   {"", cstIcmsSN},
    {"10b", cstIcmsRep60}, {"02a", cstIcms02}, {"02b", cstIcms15},     {"07a", cstIcms53},
    {"08a", cstIcms61}};
// Full descriptions for people to read, never parsed back. One entry is split into two adjacent
// literals that the compiler joins, so the space before the first closing quote is needed to keep
// "SOBRE" and "COMBUSTÍVEIS" apart. The accented letters take more than one byte in UTF-8, so the
// length of a text is not its number of letters.
constexpr ParCodigo<TdfeSituacaoTributariaICMS> kCSTDescricao[] = {
    {"00 - TRIBUTAÇÃO NORMAL DO ICMS", cstIcms00},
    {"10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cstIcms10},
    {"20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS", cstIcms20},
    {"30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cstIcms30},
    {"40 - ICMS ISENÇÃO", cstIcms40},
    {"41 - ICMS NÃO TRIBUTADO", cstIcms41},
    {"45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO", cstIcms45},
    {"50 - ICMS SUSPENSÃO", cstIcms50},
    {"51 - ICMS DIFERIDO", cstIcms51},
    {"60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA", cstIcms60},
    {"70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", cstIcms70},
    {"80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST", cstIcms80},
    {"81 - ICMS DEVIDO À OUTRA UF", cstIcms81},
    {"90 - ICMS OUTROS", cstIcms90},
    {"10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA", cstIcmsPart10},
    {"90 - OUTROS - PARTILHA", cstIcmsPart90},
    {"41 - NÃO TRIBUTADO - REPASSE", cstIcmsRep41},
    {"", cstIcmsVazio},
    {"90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE",
     cstIcmsOutraUF},
    {"90 - SIMPLES NACIONAL", cstIcmsSN},
    {"60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE", cstIcmsRep60},
    {"02 - TRIBUTAÇÃO MONOFÁSICA PRÓPRIA SOBRE COMBUSTÍVEIS", cstIcms02},
    {"15 - TRIBUTAÇÃO MONOFÁSICA PRÓPRIA E COM RESPONSABILIDADE PELA RETENÇÃO SOBRE "
     "COMBUSTÍVEIS",
     cstIcms15},
    {"53 - TRIBUTAÇÃO MONOFÁSICA SOBRE COMBUSTÍVEIS COM RECOLHIMENTO DIFERIDO", cstIcms53},
    {"61 - TRIBUTAÇÃO MONOFÁSICA SOBRE COMBUSTÍVEIS COBRADA ANTERIORMENTE", cstIcms61}};
// Used for writing. It differs from kCSOSNLido only in the text of snVazio, which is "0" here.
// That single row is why CSOSN has two tables and does not go through the macro.
constexpr ParCodigo<TdfeSituacaoSimplesNacional> kCSOSNEscrito[] = {
    {"0", snVazio}, {"101", sn101}, {"102", sn102}, {"103", sn103}, {"201", sn201}, {"202", sn202},
    {"203", sn203}, {"300", sn300}, {"400", sn400}, {"500", sn500}, {"900", sn900}};
// Used for reading. Any code added here must also be added to kCSOSNEscrito, and to the two
// switches that pick the tag suffix and the group ID, or those will treat it as having neither.
constexpr ParCodigo<TdfeSituacaoSimplesNacional> kCSOSNLido[] = {
    {"", snVazio},  {"101", sn101}, {"102", sn102}, {"103", sn103}, {"201", sn201}, {"202", sn202},
    {"203", sn203}, {"300", sn300}, {"400", sn400}, {"500", sn500}, {"900", sn900}};
constexpr ParCodigo<TdfeModalidadeBCICMS> kModBC[] = {{"0", mbcMargemValorAgregado},
                                                      {"1", mbcPauta},
                                                      {"2", mbcPrecoTabeladoMaximo},
                                                      {"3", mbcValorOperacao},
                                                      {"", mbcNenhuma}};
// A separate enumeration from kModBC, and the same digit means different things in each: "0" is
// mbcMargemValorAgregado there but mbstPrecoTabelado here, where the added-value margin is "4".
constexpr ParCodigo<TdfeModalidadeBCICMSST> kModBCST[] = {
    {"0", mbstPrecoTabelado}, {"1", mbstListaNegativa},       {"2", mbstListaPositiva},
    {"3", mbstListaNeutra},   {"4", mbstMargemValorAgregado}, {"5", mbstPauta},
    {"6", mbstValorOperacao}};
// Codes are not contiguous: "12" is followed by "16" and then "90". They also carry no leading
// zero, so the first row is "1" and a padded "01" is a different text.
constexpr ParCodigo<TdfeMotivoDesoneracao> kMotDes[] = {{"1", mdTaxi},
                                                        {"2", mdDeficienteFisico},
                                                        {"3", mdProdutorAgropecuario},
                                                        {"4", mdFrotistaLocadora},
                                                        {"5", mdDiplomaticoConsular},
                                                        {"6", mdAmazoniaOcidental},
                                                        {"7", mdSuframa},
                                                        {"8", mdOrgaoPublico},
                                                        {"9", mdOutros},
                                                        {"10", mdDeficienteCondutor},
                                                        {"11", mdDeficienteNaoCondutor},
                                                        {"12", mdFomentoAgropecuario},
                                                        {"16", mdOlimpiadas},
                                                        {"90", mdSolicitadoFisco}};
// The rows are not in ascending order; "99" comes before "01". A search that assumes sorted codes,
// such as a binary search, would not work on this table.
constexpr ParCodigo<TdfeSituacaoTributariaIPI> kCSTIPI[] = {
    {"00", cstIpi00}, {"49", cstIpi49}, {"50", cstIpi50}, {"99", cstIpi99}, {"01", cstIpi01},
    {"02", cstIpi02}, {"03", cstIpi03}, {"04", cstIpi04}, {"05", cstIpi05}, {"51", cstIpi51},
    {"52", cstIpi52}, {"53", cstIpi53}, {"54", cstIpi54}, {"55", cstIpi55}};

// PIS and COFINS use the same list of codes but separate enumerations. P is pasted in front of
// each number, so with cstPis the first row becomes {"01", cstPis01} and with cstCofins it becomes
// {"01", cstCofins01}. Keeping one list means a code added here reaches both tables, and each
// enumeration must then have an enumerator with that ending or the build fails.
#define ZX_CST_PIS_COFINS(P)                                                                      \
    {"01", P##01}, {"02", P##02}, {"03", P##03}, {"04", P##04}, {"05", P##05}, {"06", P##06},     \
        {"07", P##07}, {"08", P##08}, {"09", P##09}, {"49", P##49}, {"50", P##50}, {"51", P##51}, \
        {"52", P##52}, {"53", P##53}, {"54", P##54}, {"55", P##55}, {"56", P##56}, {"60", P##60}, \
        {"61", P##61}, {"62", P##62}, {"63", P##63}, {"64", P##64}, {"65", P##65}, {"66", P##66}, \
        {"67", P##67}, {"70", P##70}, {"71", P##71}, {"72", P##72}, {"73", P##73}, {"74", P##74}, \
        {"75", P##75}, {"98", P##98}, {                                                           \
        "99", P##99                                                                               \
    }
constexpr ParCodigo<TdfeSituacaoTributariaPIS> kCSTPIS[] = {ZX_CST_PIS_COFINS(cstPis)};
// Built from the same rows as kCSTPIS, so a given code has the same position and text in both
// tables; only the enumerator type differs. The macro is undefined right after this because
// nothing else needs it.
constexpr ParCodigo<TdfeSituacaoTributariaCOFINS> kCSTCOFINS[] = {ZX_CST_PIS_COFINS(cstCofins)};
#undef ZX_CST_PIS_COFINS

// rtRegimeNormal appears in two rows, so two texts read as the same regime. In the writing
// direction the result depends on which of those rows the lookup picks, so the order of the rows
// may matter and should not be changed casually.
constexpr ParCodigo<TdfeRegimeTributario> kCRT[] = {{"", rtRegimeNormal},
                                                    {"1", rtSimplesNacional},
                                                    {"2", rtSimplesExcessoSublimite},
                                                    {"3", rtRegimeNormal},
                                                    {"4", rtSimplesNacionalMEI}};
// The "4" row comes after "9", so position and code disagree. IndicadorProcessoParaDescricao
// handles the same enumerators in its own switch and needs a matching case for any row added here.
constexpr ParCodigo<TdfeOrigemProcesso> kIndProc[] = {{"0", oprSEFAZ},
                                                      {"1", oprJusticaFederal},
                                                      {"2", oprJusticaEstadual},
                                                      {"3", oprSecexRFB},
                                                      {"9", oprOutros},
                                                      {"4", oprCONFAZ}};
// The codes are uppercase letters instead of digits, taken from the enumerators' meaning: N, R, S
// and I.
constexpr ParCodigo<TdfeSituacaoISSQN> kSitISSQN[] = {{"", sissVazio},
                                                      {"N", sissNormal},
                                                      {"R", sissRetida},
                                                      {"S", sissSubstituta},
                                                      {"I", sissIsenta}};
constexpr ParCodigo<TdfeExigibilidadeISS> kIndISS[] = {{"1", exiExigivel},
                                                       {"2", exiNaoIncidencia},
                                                       {"3", exiIsencao},
                                                       {"4", exiExportacao},
                                                       {"5", exiImunidade},
                                                       {"6", exiSuspensaDecisaoJudicial},
                                                       {"7", exiSuspensaProcessoAdministrativo}};
// No is "2" here, not "0" as in kUmZero, so this flag cannot be read with that table.
constexpr ParCodigo<TdfeIncentivoFiscal> kIncentivo[] = {{"1", ifSim}, {"2", ifNao}};
constexpr ParCodigo<TdfeRegimeEspecialISSQN> kRegEsp[] = {
    {"0", reiNenhum},      {"1", reiMicroempresaMunicipal},
    {"2", reiEstimativa},  {"3", reiSociedadeProfissionais},
    {"4", reiCooperativa}, {"5", reiMEI},
    {"6", reiMEEPP}};

constexpr ParCodigo<TdfeCompoeTotal> kIndTot[] = {{"0", ctNaoSoma}, {"1", ctSoma}};
// Codes have one or two digits without padding: "9" is followed by "10". This differs from kTPag,
// where every code has two digits.
constexpr ParCodigo<TdfeViaTransporteInternacional> kViaTransp[] = {
    {"1", vtMaritima},      {"2", vtFluvial},
    {"3", vtLacustre},      {"4", vtAerea},
    {"5", vtPostal},        {"6", vtFerroviaria},
    {"7", vtRodoviaria},    {"8", vtConduto},
    {"9", vtMeiosProprios}, {"10", vtEntradaSaidaFicta},
    {"11", vtCourier},      {"12", vtEmMaos},
    {"13", vtPorReboque}};
constexpr ParCodigo<TdfeFormaImportacao> kFormaImp[] = {
    {"1", fiContaPropria}, {"2", fiContaOrdem}, {"3", fiEncomenda}};
// Every code is two digits, with a leading zero below ten, so a number must be padded before
// lookup: 1 has to become "01". The rows are not sorted, as "99" comes before "16".
constexpr ParCodigo<TdfeMeioPagamento> kTPag[] = {
    {"01", mpDinheiro},        {"02", mpCheque},
    {"03", mpCartaoCredito},   {"04", mpCartaoDebito},
    {"05", mpCreditoLoja},     {"10", mpValeAlimentacao},
    {"11", mpValeRefeicao},    {"12", mpValePresente},
    {"13", mpValeCombustivel}, {"14", mpDuplicataMercantil},
    {"15", mpBoletoBancario},  {"90", mpSemPagamento},
    {"99", mpOutros},          {"16", mpDepositoBancario},
    {"17", mpPagamentoInstantaneo}, {"18", mpTransferenciaBancaria},
    {"19", mpProgramaFidelidade},   {"20", mpPagamentoInstantaneoEstatico},
    {"21", mpCreditoEmLoja},        {"22", mpPagamentoEletronicoNaoInformado}};
// As in kTPag, codes are padded to two digits. "99" is the catch-all bandOutros and sits between
// "09" and "10", so new operators can follow the last number without moving it.
constexpr ParCodigo<TdfeBandeiraOperadora> kTBand[] = {
    {"01", bandVisa},      {"02", bandMastercard}, {"03", bandAmericanExpress},
    {"04", bandSorocred},  {"05", bandDinersClub}, {"06", bandElo},
    {"07", bandHipercard}, {"08", bandAura},       {"09", bandCabal},
    {"99", bandOutros},    {"10", bandAlelo},      {"11", bandBanesCard},
    {"12", bandCalCard},   {"13", bandCredz},      {"14", bandDiscover},
    {"15", bandGoodCard},  {"16", bandGreenCard},  {"17", bandHiper},
    {"18", bandJCB},       {"19", bandMais},       {"20", bandMaxVan},
    {"21", bandPolicard},  {"22", bandRedeCompras}, {"23", bandSodexo},
    {"24", bandValeCard},  {"25", bandVerocheque}, {"26", bandVR},
    {"27", bandTicket},    {"", bandNaoInformado}};
constexpr ParCodigo<TdfeIntegracaoPagamento> kTpIntegra[] = {
    {"", ipgNaoInformado}, {"1", ipgIntegrado}, {"2", ipgNaoIntegrado}};
// Holds the codes for the transport modes. kModalDescricao covers the same enumerators, and a new
// mode needs a row in both, otherwise it could be written to the XML but would have no
// description.
constexpr ParCodigo<TdfeModalTransporte> kModal[] = {{"01", mtRodoviario}, {"02", mtAereo},
                                                     {"03", mtAquaviario}, {"04", mtFerroviario},
                                                     {"05", mtDutoviario}, {"06", mtMultimodal}};
// Shares its enumeration with kModal but maps to printable names. Only ModalParaDescricao uses it,
// so these names are not accepted when reading a mode.
constexpr ParCodigo<TdfeModalTransporte> kModalDescricao[] = {
    {"RODOVIÁRIO", mtRodoviario},   {"AÉREO", mtAereo},           {"AQUAVIÁRIO", mtAquaviario},
    {"FERROVIÁRIO", mtFerroviario}, {"DUTOVIÁRIO", mtDutoviario}, {"MULTIMODAL", mtMultimodal}};
constexpr ParCodigo<TdfeTipoNavegacao> kTpNav[] = {{"0", navInterior}, {"1", navCabotagem}};
// "00" is a real code meaning not applicable, not a missing value; kTpCar follows the same
// convention.
constexpr ParCodigo<TdfeTipoRodadoVeiculo> kTpRod[] = {
    {"00", rodNaoAplicavel}, {"01", rodTruck},      {"02", rodToco},  {"03", rodCavaloMecanico},
    {"04", rodVan},          {"05", rodUtilitario}, {"06", rodOutros}};
constexpr ParCodigo<TdfeTipoCarroceriaVeiculo> kTpCar[] = {
    {"00", carNaoAplicavel}, {"01", carAberta},         {"02", carBau},
    {"03", carGraneleira},   {"04", carPortaContainer}, {"05", carSider}};
constexpr ParCodigo<TdfeTipoProprietarioVeiculo> kTpProp[] = {
    {"0", tpvTACAgregado}, {"1", tpvTACIndependente}, {"2", tpvOutros}};
constexpr ParCodigo<TdfeTipoUnidadeTransporte> kTpUnidTransp[] = {{"1", utrRodoviarioTracao},
                                                                  {"2", utrRodoviarioReboque},
                                                                  {"3", utrNavio},
                                                                  {"4", utrBalsa},
                                                                  {"5", utrAeronave},
                                                                  {"6", utrVagao},
                                                                  {"7", utrOutros}};
constexpr ParCodigo<TdfeTipoUnidadeCarga> kTpUnidCarga[] = {
    {"1", ucaContainer}, {"2", ucaULD}, {"3", ucaPallet}, {"4", ucaOutros}};
// UnidadeMedidaCargaParaDescricao has its own list of these enumerators. A unit added only here
// would be written correctly but described as "NÃO DEFINIDO".
constexpr ParCodigo<TdfeUnidadeMedidaCarga> kCUnid[] = {{"00", umcM3},     {"01", umcKG},
                                                        {"02", umcTON},    {"03", umcUnidade},
                                                        {"04", umcLitros}, {"05", umcMMBTU}};
// There is no "4" row: the codes go from "3" to "5", so a text of "4" matches none of these
// authors.
constexpr ParCodigo<TdfeAutorEvento> kTpAutor[] = {{"1", aeEmitente}, {"2", aeDestinatario},
                                                   {"3", aeEmpresa},  {"5", aeFisco},
                                                   {"6", aeRFB},      {"9", aeOutros}};
constexpr ParCodigo<TdfeSituacaoNFe> kCSitNFe[] = {
    {"1", snfAutorizada}, {"2", snfDenegada}, {"3", snfCancelada}, {"4", snfCodigo4}};

// Indexed by the numeric value of TdfeTipoEvento, so the order must follow the enumeration
// exactly; an entry inserted in the middle shifts every later event to a wrong code. Codes may
// repeat: "110112" is at positions 7 and 53. A code by itself therefore does not identify an
// event, which is why reading one also takes the document type.
constexpr std::string_view kCodigosTipoEvento[] = {
    "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113",
    "110114", "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601",
    "610611", "990900", "111500", "111501", "111502", "111503", "411500", "411501", "411502",
    "411503", "610500", "990910", "000000", "610610", "610110", "110170", "310610", "110115",
    "310611", "610614", "610510", "610514", "610554", "610615", "790700", "240130", "240131",
    "240140", "240150", "240160", "240170", "440130", "440140", "440150", "440160", "110112",
    "110116", "110180", "110181", "110115"};

// Also indexed by TdfeTipoEvento and kept in the same order as kCodigosTipoEvento. For example,
// position 7 is "Encerramento" and position 53 is "CancelamentoPorSubstituicao", two events that
// share the code "110112". Insert at the same position in both arrays.
constexpr std::string_view kNomesTipoEvento[] = {"NaoMapeado",
                                                 "CCe",
                                                 "Cancelamento",
                                                 "ManifDestConfirmacao",
                                                 "ManifDestCiencia",
                                                 "ManifDestDesconhecimento",
                                                 "ManifDestOperNaoRealizada",
                                                 "Encerramento",
                                                 "EPEC",
                                                 "InclusaoCondutor",
                                                 "MultiModal",
                                                 "RegistroPassagem",
                                                 "RegistroPassagemBRId",
                                                 "EPECNFe",
                                                 "RegistroCTe",
                                                 "RegistroPassagemNFeCancelado",
                                                 "RegistroPassagemNFeRFID",
                                                 "CTeCancelado",
                                                 "MDFeCancelado",
                                                 "VistoriaSuframa",
                                                 "PedProrrog1",
                                                 "PedProrrog2",
                                                 "CanPedProrrog1",
                                                 "CanPedProrrog2",
                                                 "EventoFiscoPP1",
                                                 "EventoFiscoPP2",
                                                 "EventoFiscoCPP1",
                                                 "EventoFiscoCPP2",
                                                 "RegistroPassagemNFe",
                                                 "ConfInternalizacao",
                                                 "CTeAutorizado",
                                                 "MDFeAutorizado",
                                                 "PrestDesacordo",
                                                 "GTV",
                                                 "MDFeAutorizado2",
                                                 "NaoEmbarque",
                                                 "MDFeCancelado2",
                                                 "MDFeAutorizadoComCTe",
                                                 "RegPasNfeProMDFe",
                                                 "RegPasNfeProMDFeCte",
                                                 "RegPasAutMDFeComCte",
                                                 "CancelamentoMDFeAutComCTe",
                                                 "AverbacaoExportacao",
                                                 "AutCteComplementar",
                                                 "CancCteComplementar",
                                                 "CTeSubstituicao",
                                                 "CTeAnulacao",
                                                 "LiberacaoEPEC",
                                                 "LiberacaoPrazoCanc",
                                                 "AutorizadoRedespacho",
                                                 "AutorizadoRedespIntermed",
                                                 "AutorizadoSubcontratacao",
                                                 "AutorizadoServMultimodal",
                                                 "CancelamentoPorSubstituicao",
                                                 "AlteracaoPoltrona"};

// The position of each name is the numeric value of its TSchemaDFe enumerator, since
// TextoParaSchemaDFe casts the index straight to the enumeration. Every name begins with "sch",
// which that function adds when the input lacks it.
constexpr std::string_view kNomesSchemaDFe[] = {
    "schresNFe",         "schresEvento", "schprocNFe",       "schprocEventoNFe", "schresCTe",
    "schprocCTe",        "schprocCTeOS", "schprocEventoCTe", "schresMDFe",       "schprocMDFe",
    "schprocEventoMDFe", "schresBPe",    "schprocBPe",       "schprocEventoBPe"};

// One registry entry: the converter that understands the event codes of one document type, and the
// name it is found by.
struct TStrToTpEventoDFe {
    // Called with the caller's ok flag and the event code, and returns the event type. It is
    // responsible for setting ok when it recognises the code.
    TConversaoTipoEvento ConversaoEvento;
    // Stored after MaiusculasAZ, so lookups must normalise their key the same way before
    // comparing.
    std::string NomeTipoDocumento;
};

// Gives access to the single registry. Being a local static, the vector is created on the first
// call, so code that registers during static initialisation in another source file still finds it
// constructed.
std::vector<TStrToTpEventoDFe>& ConversoesTipoEvento() {
    // Creation is thread-safe under the language rules, but later additions and searches take no
    // lock. Registration should be finished before several threads start converting events.
    static std::vector<TStrToTpEventoDFe> tabela;
    return tabela;
}

// Uppercases only the ASCII letters a to z, whatever the locale. Bytes of accented UTF-8
// characters fall outside that range and are left as they are. For example "NFe" becomes "NFE":
// 'e' is 101, and 101 - 32 is 69, which is 'E'.
std::string MaiusculasAZ(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

}  // namespace

// Defines both directions from one table, so a row added to it takes effect for writing and
// reading together. It fits only when the same text is valid both ways. The reading function
// reports through ok, and callers must check that flag before using the returned enumerator. The
// table is a template argument in one call and an ordinary argument in the other.
#define ZX_PAR_CONVERSAO(Tipo, ParaTexto, TextoPara, Tabela) \
    std::string_view ParaTexto(Tipo valor) {                 \
        return EnumeradoParaTexto(valor, Tabela);            \
    }                                                        \
    Tipo TextoPara(bool& ok, std::string_view texto) {       \
        return TextoParaEnumerado<Tabela>(ok, texto);        \
    }

// Each use below defines two functions whose names and signatures come from the arguments, so
// searching for a function name leads to one of these lines and not to a body.
ZX_PAR_CONVERSAO(TdfeCondicaoPagamento, IndicadorPagamentoParaTexto, TextoParaIndicadorPagamento,
                 kIndPag)
ZX_PAR_CONVERSAO(TdfeTipoImpressao, TipoImpressaoParaTexto, TextoParaTipoImpressao, kTpImp)
ZX_PAR_CONVERSAO(TdfeTipoEmissao, TipoEmissaoParaTexto, TextoParaTipoEmissao, kTpEmis)
ZX_PAR_CONVERSAO(TdfeTipoAmbiente, TipoAmbienteParaTexto, TextoParaTipoAmbiente, kTpAmb)
ZX_PAR_CONVERSAO(TdfeModoEmissao, ProcessoEmissaoParaTexto, TextoParaProcessoEmissao, kProcEmi)
ZX_PAR_CONVERSAO(TdfeLocalDestino, LocalDestinoParaTexto, TextoParaLocalDestino, kIdDest)
ZX_PAR_CONVERSAO(TdfeOperacaoConsumidor, OperacaoConsumidorParaTexto, TextoParaOperacaoConsumidor,
                 kIndFinal)
ZX_PAR_CONVERSAO(TdfeIndicadorPresenca, IndicadorPresencaParaTexto, TextoParaIndicadorPresenca,
                 kIndPres)
ZX_PAR_CONVERSAO(TdfeIndicadorIEDestinatario, IndicadorIEDestinatarioParaTexto,
                 TextoParaIndicadorIEDestinatario, kIndIEDest)
ZX_PAR_CONVERSAO(TdfeTipoOperacaoNF, TipoOperacaoNFParaTexto, TextoParaTipoOperacaoNF, kTpNF)
ZX_PAR_CONVERSAO(TdfeIndicadorUmZero, IndicadorUmZeroParaTexto, TextoParaIndicadorUmZero, kUmZero)
ZX_PAR_CONVERSAO(TdfeOperacaoCSC, IndicadorOperacaoParaTexto, TextoParaIndicadorOperacao, kIndOp)
ZX_PAR_CONVERSAO(TdfeModeloECF, ModeloECFReferenciadoParaTexto, TextoParaModeloECFReferenciado,
                 kModECF)
ZX_PAR_CONVERSAO(TdfeModeloNFPapel, ModeloNFReferenciadaParaTexto, TextoParaModeloNFReferenciada,
                 kModNF)
ZX_PAR_CONVERSAO(TdfeOrigemProduto, OrigemMercadoriaParaTexto, TextoParaOrigemMercadoria, kOrig)
ZX_PAR_CONVERSAO(TdfeModalidadeBCICMS, ModalidadeBCParaTexto, TextoParaModalidadeBC, kModBC)
ZX_PAR_CONVERSAO(TdfeModalidadeBCICMSST, ModalidadeBCSTParaTexto, TextoParaModalidadeBCST, kModBCST)
ZX_PAR_CONVERSAO(TdfeMotivoDesoneracao, MotivoDesoneracaoParaTexto, TextoParaMotivoDesoneracao,
                 kMotDes)
ZX_PAR_CONVERSAO(TdfeSituacaoTributariaIPI, CSTIPIParaTexto, TextoParaCSTIPI, kCSTIPI)
ZX_PAR_CONVERSAO(TdfeSituacaoTributariaPIS, CSTPISParaTexto, TextoParaCSTPIS, kCSTPIS)
ZX_PAR_CONVERSAO(TdfeSituacaoTributariaCOFINS, CSTCOFINSParaTexto, TextoParaCSTCOFINS, kCSTCOFINS)
ZX_PAR_CONVERSAO(TdfeRegimeTributario, RegimeTributarioParaTexto, TextoParaRegimeTributario, kCRT)
ZX_PAR_CONVERSAO(TdfeOrigemProcesso, IndicadorProcessoParaTexto, TextoParaIndicadorProcesso,
                 kIndProc)
ZX_PAR_CONVERSAO(TdfeSituacaoISSQN, SituacaoISSQNParaTexto, TextoParaSituacaoISSQN, kSitISSQN)
ZX_PAR_CONVERSAO(TdfeExigibilidadeISS, ExigibilidadeISSParaTexto, TextoParaExigibilidadeISS,
                 kIndISS)
ZX_PAR_CONVERSAO(TdfeIncentivoFiscal, IncentivoFiscalParaTexto, TextoParaIncentivoFiscal,
                 kIncentivo)
ZX_PAR_CONVERSAO(TdfeRegimeEspecialISSQN, RegimeEspecialISSQNParaTexto,
                 TextoParaRegimeEspecialISSQN, kRegEsp)
ZX_PAR_CONVERSAO(TdfeCompoeTotal, CompoeTotalParaTexto, TextoParaCompoeTotal, kIndTot)
ZX_PAR_CONVERSAO(TdfeViaTransporteInternacional, ViaTransporteParaTexto, TextoParaViaTransporte,
                 kViaTransp)
ZX_PAR_CONVERSAO(TdfeFormaImportacao, FormaImportacaoParaTexto, TextoParaFormaImportacao, kFormaImp)
ZX_PAR_CONVERSAO(TdfeMeioPagamento, FormaPagamentoParaTexto, TextoParaFormaPagamento, kTPag)
ZX_PAR_CONVERSAO(TdfeBandeiraOperadora, BandeiraOperadoraParaTexto, TextoParaBandeiraOperadora,
                 kTBand)
ZX_PAR_CONVERSAO(TdfeIntegracaoPagamento, IntegracaoPagamentoParaTexto,
                 TextoParaIntegracaoPagamento, kTpIntegra)
ZX_PAR_CONVERSAO(TdfeModalTransporte, ModalParaTexto, TextoParaModal, kModal)
ZX_PAR_CONVERSAO(TdfeTipoNavegacao, TipoNavegacaoParaTexto, TextoParaTipoNavegacao, kTpNav)
ZX_PAR_CONVERSAO(TdfeTipoRodadoVeiculo, TipoRodadoParaTexto, TextoParaTipoRodado, kTpRod)
ZX_PAR_CONVERSAO(TdfeTipoCarroceriaVeiculo, TipoCarroceriaParaTexto, TextoParaTipoCarroceria,
                 kTpCar)
ZX_PAR_CONVERSAO(TdfeTipoProprietarioVeiculo, TipoProprietarioParaTexto, TextoParaTipoProprietario,
                 kTpProp)
ZX_PAR_CONVERSAO(TdfeTipoUnidadeTransporte, TipoUnidadeTransporteParaTexto,
                 TextoParaTipoUnidadeTransporte, kTpUnidTransp)
ZX_PAR_CONVERSAO(TdfeTipoUnidadeCarga, TipoUnidadeCargaParaTexto, TextoParaTipoUnidadeCarga,
                 kTpUnidCarga)
ZX_PAR_CONVERSAO(TdfeUnidadeMedidaCarga, UnidadeMedidaCargaParaTexto, TextoParaUnidadeMedidaCarga,
                 kCUnid)
ZX_PAR_CONVERSAO(TdfeAutorEvento, TipoAutorParaTexto, TextoParaTipoAutor, kTpAutor)
ZX_PAR_CONVERSAO(TdfeSituacaoNFe, SituacaoNFeParaTexto, TextoParaSituacaoNFe, kCSitNFe)

#undef ZX_PAR_CONVERSAO

std::string_view CSTICMSParaTexto(TdfeSituacaoTributariaICMS valor) {
    // Suffixes are lost at this point: cstIcmsPart10, which was read from "10part", is written as
    // "10", and cstIcmsOutraUF, read from "91", is written as "90".
    return EnumeradoParaTexto(valor, kCSTEscrito);
}
TdfeSituacaoTributariaICMS TextoParaCSTICMS(bool& ok, std::string_view texto) {
    // Expects the suffixed forms listed in kCSTLido. Feeding back the output of CSTICMSParaTexto
    // does not restore a variant: cstIcmsPart10 is written as "10", which reads as cstIcms10.
    return TextoParaEnumerado<kCSTLido>(ok, texto);
}
std::string_view CSTICMSParaIDGrupo(TdfeSituacaoTributariaICMS valor) {
    // Several situations give the same ID, so the result names a group and not the situation
    // itself.
    return EnumeradoParaTexto(valor, kCSTIDGrupo);
}
std::string_view CSTICMSParaDescricao(TdfeSituacaoTributariaICMS valor) {
    return EnumeradoParaTexto(valor, kCSTDescricao);
}
std::string_view CSOSNParaTexto(TdfeSituacaoSimplesNacional valor) {
    return EnumeradoParaTexto(valor, kCSOSNEscrito);
}
TdfeSituacaoSimplesNacional TextoParaCSOSN(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kCSOSNLido>(ok, texto);
}

// Several situations share one XML group, and the suffix is the number of the group, not of the
// situation. For example sn400 gives "102" because it is carried by the same group as 102, 103 and
// 300. The code to write inside the group still comes from CSOSNParaTexto.
std::string_view CSOSNParaSufixoTag(TdfeSituacaoSimplesNacional valor) {
    switch (valor) {
        case sn101:
            return "101";
        case sn102:
        case sn103:
        case sn300:
        case sn400:
            return "102";
        case sn201:
            return "201";
        case sn202:
        case sn203:
            return "202";
        case sn500:
            return "500";
        case sn900:
            return "900";
        // snVazio ends up here, as does any value outside the cases above; the empty view tells
        // the caller that there is no suffix.
        default:
            return {};
    }
}

// Uses the same grouping as CSOSNParaSufixoTag, so the two switches must change together: sn203
// gives "202" there and "10f" here, and moving it in only one of them would make the ID and the
// tag disagree.
std::string_view CSOSNParaIDGrupo(TdfeSituacaoSimplesNacional valor) {
    switch (valor) {
        case sn101:
            return "10c";
        case sn102:
        case sn103:
        case sn300:
        case sn400:
            return "10d";
        case sn201:
            return "10e";
        case sn202:
        case sn203:
            return "10f";
        case sn500:
            return "10g";
        case sn900:
            return "10h";
        default:
            return {};
    }
}

// Returns a printable name and not the XML code, which comes from IndicadorProcessoParaTexto.
// Values without a case give an empty view.
std::string_view IndicadorProcessoParaDescricao(TdfeOrigemProcesso valor) {
    switch (valor) {
        case oprSEFAZ:
            return "SEFAZ";
        case oprJusticaFederal:
            return "JUSTIÇA FEDERAL";
        case oprJusticaEstadual:
            return "JUSTIÇA ESTADUAL";
        case oprSecexRFB:
            return "SECEX / RFB";
        case oprOutros:
            return "OUTROS";
        case oprCONFAZ:
            return "CONFAZ";
        default:
            return {};
    }
}

std::string_view ModalParaDescricao(TdfeModalTransporte valor) {
    return EnumeradoParaTexto(valor, kModalDescricao);
}

// The descriptions are short unit labels, so umcUnidade gives "UND" and umcLitros gives "LT".
std::string_view UnidadeMedidaCargaParaDescricao(TdfeUnidadeMedidaCarga valor) {
    switch (valor) {
        case umcM3:
            return "M3";
        case umcKG:
            return "KG";
        case umcTON:
            return "TON";
        case umcUnidade:
            return "UND";
        case umcLitros:
            return "LT";
        case umcMMBTU:
            return "MMBTU";
        default:
            // Unlike the other switches here, the fallback is a visible text instead of an empty
            // view, so callers cannot detect an unknown unit by testing for emptiness.
            return "NÃO DEFINIDO";
    }
}

// Turns the numeric code of a Brazilian state into its two-letter abbreviation: 35 gives "SP" and
// 53 gives "DF". It returns an owning string, unlike the view-returning functions around it.
std::string CodigoUFParaSigla(int codigo) {
    static constexpr std::pair<int, const char*> kTabelaUF[] = {
        {12, "AC"}, {27, "AL"}, {16, "AP"}, {13, "AM"}, {29, "BA"}, {23, "CE"}, {53, "DF"},
        {32, "ES"}, {52, "GO"}, {21, "MA"}, {51, "MT"}, {50, "MS"}, {31, "MG"}, {15, "PA"},
        {25, "PB"}, {41, "PR"}, {26, "PE"}, {22, "PI"}, {33, "RJ"}, {24, "RN"}, {43, "RS"},
        {11, "RO"}, {14, "RR"}, {42, "SC"}, {35, "SP"}, {28, "SE"}, {17, "TO"}};
    // A linear scan is needed because the rows follow neither code order nor a gapless range; with
    // 27 entries its cost is small.
    for (const auto& [c, s] : kTabelaUF)
        if (c == codigo)
            return s;
    // An unknown code, including zero or a negative number, gives an empty string and no error.
    return {};
}

std::string_view ConverteCodigoEvento(TdfeTipoEvento valor) {
    // The enumerator itself is the array index. A negative value would become a very large number
    // after this cast and so fail the bound check, which means one comparison covers both ends.
    size_t i = static_cast<size_t>(valor);
    // The returned view points to a string literal and stays valid for the life of the program.
    return i < std::size(kCodigosTipoEvento) ? kCodigosTipoEvento[i] : std::string_view();
}

// Gives the event's name by position, so events that share a code still get different names.
std::string_view TipoEventoParaNome(TdfeTipoEvento valor) {
    size_t i = static_cast<size_t>(valor);
    // The limit is this array's own size, so the code does not assume that names and codes have
    // the same number of entries.
    return i < std::size(kNomesTipoEvento) ? kNomesTipoEvento[i] : std::string_view();
}

// The first registration for a document type wins. A later one, even with different letter case,
// is ignored without notice, so this cannot be used to replace a converter. The converter must be
// callable, as it is stored now and invoked later.
void RegistraConversaoTipoDocumento(TConversaoTipoEvento conversao,
                                    std::string_view tipoDocumento) {
    std::string tipo = MaiusculasAZ(tipoDocumento);
    for (const auto& e : ConversoesTipoEvento())
        if (e.NomeTipoDocumento == tipo)
            return;
    // Reached only when no entry has this name, which keeps names unique in the registry. The loop
    // over the vector has already ended, so growing it cannot invalidate an iterator in use.
    ConversoesTipoEvento().push_back({conversao, tipo});
}

// Chooses the converter by document type and lets it interpret the code, since one code can stand
// for different events in different documents. If no converter was registered for the type, the
// result is tevNaoMapeado with ok false, the same signal a caller gets for an unrecognised
// document name.
TdfeTipoEvento TextoParaTipoEvento(bool& ok, std::string_view codigo,
                                   std::string_view tipoDocumento) {
    TdfeTipoEvento r = tevNaoMapeado;
    // Cleared before the search so that a type with no registered converter reports failure;
    // otherwise the caller's old value would remain.
    ok = false;
    std::string tipo = MaiusculasAZ(tipoDocumento);
    for (const auto& e : ConversoesTipoEvento())
        if (e.NomeTipoDocumento == tipo)
            r = e.ConversaoEvento(ok, codigo);
    return r;
}

// Accepts a schema file name or a bare schema name. For "resNFe_v1.01.xsd" the part before the
// underscore is "resNFe", the prefix makes it "schresNFe", and the match at position 0 gives the
// enumerator with value 0. Failure is an exception here, not an ok flag, so callers must be ready
// to catch it.
TSchemaDFe TextoParaSchemaDFe(std::string_view nome) {
    // With no underscore, find returns npos and substr keeps the whole name. A copy is made
    // because the prefix may have to be added.
    std::string parte(nome.substr(0, nome.find('_')));
    // substr accepts texts shorter than three characters, so an empty name is not a special case:
    // it becomes "sch", matches nothing and ends in the exception. This test is case-sensitive.
    if (parte.substr(0, 3) != "sch")
        parte = "sch" + parte;
    // The index found becomes the enumerator through the cast, which is correct only while
    // kNomesSchemaDFe follows the order of TSchemaDFe.
    for (size_t i = 0; i < std::size(kNomesSchemaDFe); ++i)
        if (IguaisSemCaixa(kNomesSchemaDFe[i], parte))
            return static_cast<TSchemaDFe>(i);
    // The message quotes the normalised name, with the prefix added and everything from the
    // underscore on removed, so it may differ from what the caller passed.
    throw std::invalid_argument("\"" + parte + "\" não é um valor TSchemaDFe válido.");
}

}  // namespace zx::fiscal
