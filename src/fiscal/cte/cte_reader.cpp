/*
 * Reads a CT-e or CT-e OS document, bare or with its protocol, into a TCTe model. LeXML checks
 * root, namespace, Id and version, then lets one Leitura go through the groups in turn; its
 * methods select a group by level and name and read tags from that selection. The model is built
 * apart and handed over at the end, so an exception leaves the caller's model as it was. Doubtful
 * content becomes an alert, and a table of the tags that are read serves to name the groups that
 * are not. The layout version in V decides which fields are looked for.
 */
#include "fiscal/cte/cte_reader.h"

#include <charconv>
#include <cmath>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_reader_leitura.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/elementos_lidos.h"

namespace zx::fiscal::cte {

namespace {

// "3.00", "3,00", " 2 "; -1 when the text is no number.
double NumeroDaVersao(std::string_view texto) {
    // from_chars knows only the point as decimal mark, whatever the locale, hence the swap. The
    // whole text has to be used up: 3,00 gives 3, while 3.00a stops at the a and gives -1.
    std::string t(Apara(texto));
    for (char& c : t)
        if (c == ',')
            c = '.';
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        return -1;
    return v;
}

// What Leitura takes, group by group (both halves of it); what a document holds beyond it is
// named.
const ElementosLidos& LidosDoCTe() {
    // Built once, on the first call. Keep the table in step with the Leitura methods: a tag read
    // there but absent here would be reported as not read, and one listed here but no longer read
    // would be lost without a word.
    static const ElementosLidos lidos([] {
        const std::string endereco = "xLgr nro xCpl xBairro cMun xMun UF CEP cPais xPais";
        const std::string local = "CNPJ CPF xNome xLgr nro xCpl xBairro cMun xMun UF";
        const std::string carga =
            "infUnidCarga{tpUnidCarga idUnidCarga qtdRat lacUnidCarga{nLacre}}";
        // Cargo units may stand inside a transport unit or directly under the document, so carga
        // goes in twice.
        const std::string unidades =
            "infUnidTransp{tpUnidTransp idUnidTransp qtdRat lacUnidTransp{nLacre} " + carga +
            "} " + carga;
        const std::string infNF = "infNF{nRoma nPed serie PIN mod nDoc dEmi dPrev vBC vICMS "
                                  "vBCST vST vProd vNF nPeso nCFOP " + unidades + "}";
        const std::string infNFe = "infNFe{chave PIN dPrev " + unidades + "}";
        const std::string infOutros =
            "infOutros{tpDoc descOutros nDoc dEmi dPrev vDocFisc " + unidades + "}";
        const std::string peri =
            "peri{nONU xNomeAE xClaRisco grEmb qTotProd qVolTipo pontoFulgor qTotEmb uniAP}";
        return R"(
        infCte{
            ide{natOp verProc refCTE xMunEnv UFEnv xMunIni UFIni xMunFim UFFim xDetRetira xJust
                cUF serie nCT cDV cMunEnv cMunIni cMunFim cCT CFOP mod dhEmi dhCont tpImp tpEmis
                tpAmb tpCTe procEmi modal tpServ retira forPag indIEToma indGlobalizado
                infPercurso{UFPer} toma03{toma} toma3{toma}
                toma4{toma CNPJ CPF IE xNome xFant fone email enderToma{)" + endereco + R"(}}}
            compl{xCaracAd xCaracSer xEmi origCalc destCalc xObs
                  fluxo{xOrig xDest xRota pass{xPass}}
                  Entrega{semData{tpPer} comData{tpPer dProg} noPeriodo{tpPer dIni dFim}
                          semHora{tpHor} comHora{tpHor hProg} noInter{tpHor hIni hFim}}
                  ObsCont{xTexto} ObsFisco{xTexto}}
            emit{CNPJ IE IEST xNome xFant CRT
                 enderEmit{xLgr nro xCpl xBairro xMun UF fone cMun CEP}}
            toma{CNPJ CPF IE xNome xFant fone email enderToma{)" + endereco + R"(}}
            rem{CNPJ CPF xNome IE xFant fone email enderReme{)" + endereco + R"(}
                locColeta{)" + local + "} " + infNF + " " + infNFe + " " + infOutros + R"(}
            exped{CNPJ CPF IE xNome fone email enderExped{)" + endereco + R"(}}
            receb{CNPJ CPF IE xNome fone email enderReceb{)" + endereco + R"(}}
            dest{CNPJ CPF xNome IE fone ISUF email enderDest{)" + endereco + R"(}
                 locEnt{)" + local + R"(}}
            vPrest{vTPrest vRec Comp{xNome vComp}}
            imp{vTotTrib infAdFisco
                ICMS{ICMS00{CST vBC pICMS vICMS vICMSDeson cBenef}
                     ICMS20{CST pRedBC vBC pICMS vICMS vICMSDeson cBenef}
                     ICMS45{CST vICMSDeson cBenef}
                     ICMS60{CST vBCSTRet vICMSSTRet pICMSSTRet vCred vICMSDeson cBenef}
                     ICMS90{CST pRedBC vBC pICMS vICMS vCred vICMSDeson cBenef}
                     ICMSOutraUF{CST pRedBCOutraUF vBCOutraUF pICMSOutraUF vICMSOutraUF
                                 vICMSDeson cBenef}
                     ICMSSN{CST indSN}}
                ICMSUFFim{vBCUFFim pFCPUFFim pICMSUFFim pICMSInter pICMSInterPart vFCPUFFim
                          vICMSUFFim vICMSUFIni}
                infTribFed{vPIS vCOFINS vIR vINSS vCSLL}}
            infCTeNorm{refCTeCanc
                infServico{xDescServ qCarga}
                infDocRef{nDoc serie subserie dEmi vDoc}
                infCarga{vCarga vCargaAverb proPred xOutCat infQ{cUnid tpMed qCarga}}
                infDoc{)" + infNF + " " + infNFe + " " + infOutros + R"(}
                docAnt{emiDocAnt{CNPJ CPF IE UF xNome
                       idDocAnt{idDocAntPap{tpDoc serie subser nDoc dEmi}
                                idDocAntEle{chCTe chave}}}}
                seg{respSeg xSeg nApol nAver vCarga}
                rodo{RNTRC CIOT dPrev lota
                     occ{serie nOcc dEmi emiOcc{CNPJ cInt IE UF fone}}
                     valePed{CNPJForn nCompra CNPJPg vValePed}
                     veic{cInt RENAVAM placa UF tara capKG capM3 tpProp tpVeic tpRod tpCar
                          prop{CNPJ CPF RNTRC xNome IE UF tpProp}}
                     lacRodo{nLacre} moto{xNome CPF}}
                rodoOS{TAF NroRegEstadual
                       veic{placa RENAVAM UF prop{CNPJ CPF TAF NroRegEstadual xNome IE UF tpProp}}
                       infFretamento{tpFretamento dhViagem}}
                aereo{nMinu nOCA xLAgEmi IdT dPrevAereo tarifa{CL cTar vTar}
                      natCarga{xDime cIMP cInfManu} )" + peri + R"(}
                aquav{vPrest vAFRMM nBooking nCtrl xNavio nViag prtEmb prtTrans prtDest irin direc
                      tpNav balsa{xBalsa}
                      detCont{nCont lacre{nLacre}
                              infDoc{infNF{serie nDoc unidRat} infNFe{chave unidRat}}}}
                ferrov{tpTraf fluxo idTrem vFrete
                       trafMut{respFat ferrEmi vFrete ferroEnv{CNPJ cInt IE xNome
                               enderFerro{xLgr nro xCpl xBairro xMun UF cMun CEP}}}
                       ferroEnv{CNPJ cInt IE xNome
                                enderFerro{xLgr nro xCpl xBairro xMun UF cMun CEP}}
                       detVag{nVag cap pesoR pesoBC tpVag}}
                duto{vTar dIni dFim}
                multimodal{COTM indNegociavel xSeg CNPJ nApol nAver}
                )" + peri + R"(
                veicNovos{chassi cCor xCor cMod vUnit vFrete}
                cobr{nFat vOrig vDesc vLiq dup{nDup dVenc vDup}}
                infCteSub{chCte refCteAnu indAlteraToma
                          tomaICMS{refNFe refCte refNF{CNPJ CPF mod serie subserie nro valor dEmi}}
                          tomaNaoICMS{refCteAnu}}
                infGlobalizado{xObs}
                infServVinc{infCTeMultimodal{chCTeMultimodal}}}
            infCteComp{chCTe chave}
            infCteAnu{chCte dEmi}
            autXML{CNPJ CPF}
            infRespTec{CNPJ xContato email fone hashCSRT idCSRT}}
        infCTeSupl{qrCodCTe}
        Signature{*}
        protCTe{*}
        )";
    }());
    return lidos;
}

// The match is exact, capitals included. The first two are the bare documents; the cteProc and
// cteOSProc wrappers hold the document with its protocol.
bool RaizDeCTe(std::string_view raiz) {
    return raiz == "CTe" || raiz == "CTeOS" || raiz == "cteProc" || raiz == "cteOSProc";
}

}  // namespace

// Takes the tag only if all of it is an integer that fits an int. Empty text, 12a and 99999999999
// all throw, so no half-read value gets through.
int TCTeR::Leitura::NumeroEmTexto(const NomeDeTag& tag) const {
    std::string t = T(tag);
    int n = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        ErroDeConteudo(tag.Nome(), t);
    return n;
}

TDateTime TCTeR::Leitura::HoraEmTexto(const NomeDeTag& tag) const {
    std::string t = T(tag);
    if (t.empty())
        ErroDeConteudo(tag.Nome(), t);
    return l->LeCampo(fcHora, tag.Nome()).DataHora();
}

// Must not return: NumeroEmTexto relies on the throw to keep its unfinished n from being used.
// Only a to z are raised, by 32, so cCT is shown as CCT and the bytes of accented letters stay
// untouched.
void TCTeR::Leitura::ErroDeConteudo(std::string_view tag, std::string_view conteudo) {
    std::string nome(tag);
    for (char& c : nome)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    throw EZxDFeException("Tag <" + nome + "> com conteúdo inválido. " + std::string(conteudo));
}

// A hit also moves the reader: the field reads that follow take their tags from the group found
// here. The group is sought within the one last selected a level above, so siblings can be tried
// one after another.
bool TCTeR::Leitura::Grupo(int nivel, std::string_view tag, int ocorrencia) {
    return !l->ExtraiGrupo(nivel, tag, {}, ocorrencia).empty();
}

bool TCTeR::Leitura::Dentro(std::string_view parte, std::string_view todo) {
    return !todo.empty() && parte.data() >= todo.data() &&
           parte.data() + parte.size() <= todo.data() + todo.size();
}

// Keeps the address of the model, which has to outlive the reader.
TCTeR::TCTeR(TCTe& cte) : CTe(&cte) {}
TCTeR::~TCTeR() = default;

// Leitor must hold the text beforehand. Failure is reported by an exception; the result is true
// whenever the method returns.
bool TCTeR::LeXML() {
    EstruturaXML estrutura = Leitor.ValidaEstrutura();
    if (!RaizDeCTe(estrutura.raiz))
        throw EZxDFeException("O documento não é um CT-e: elemento raiz <" + estrutura.raiz + ">");
    if (!estrutura.namespaceRaiz.empty() && estrutura.namespaceRaiz != kNamespaceCTe)
        throw EZxDFeException("O documento não está no namespace do CT-e: " +
                              estrutura.namespaceRaiz);

    // A number that is no number is an alert, not a silent 0.
    Leitor.ExigeNumerosValidos(true);
    // Filled apart: the caller's model changes only when the whole text was read.
    TCTe lido;
    // From here on a failed read leaves NaoLidos empty, while Alertas and the model keep what an
    // earlier read gave them.
    NaoLidos.clear();
    std::vector<std::string> alertas;
    Leitura r{GruposDoDocumento(Leitor), &Leitor, lido, AlertasDeLeitura(Leitor, alertas)};
    const std::string& texto = Leitor.Arquivo();
    Leitor.AtribuiGrupo(texto);
    std::string id, versao;
    if (r.Grupo(1, "infCte")) {
        id = Leitor.LeAtributo("Id", "infCte");
        versao = Leitor.LeAtributo("versao", "infCte");
    }
    lido.infCTe.Id = id;
    // One digit is enough to pass: an Id of CTe alone counts as missing.
    if (id.find_first_of("0123456789") == std::string::npos)
        throw EZxDFeException("Não encontrei o atributo: Id");
    // An empty versao gives -1 just as abc does, so an absent and an unreadable version end in the
    // same message.
    double v = NumeroDaVersao(versao);
    if (v < 0)
        throw EZxDFeException("Não encontrei o atributo: versao");
    // A layout this reader does not know would be read with another one's fields. 4.00 (the
    // carriers' layout today) keeps the 3.00 names of every group it shares with it.
    const bool quatro = v > 3.99999 && v < 4.00001;
    // The small margins allow for the rounding of doubles. 1.04, 2.00, 3.00 and 4.00 pass; 0.99,
    // 3.10 and 5.00 throw.
    if (v < 1 || (v > 3.00001 && !quatro))
        throw EZxDFeException("Versão " + std::string(Apara(versao)) +
                              " do CT-e não suportada: são lidas as versões até a 4.00");
    lido.infCTe.versao = v;
    // V has to be set before the steps run, since several of them choose their tags by it.
    r.V = v;

    r.Ide();
    r.Compl();
    r.Emit();
    r.Partes();
    r.VPrest();
    r.Imp();
    r.InfCTeNorm();
    r.Fechamento();
    // What the document carries and the model does not hold: said, not dropped unseen.
    // Layouts before 3.00 keep to the groups the system words itself.
    std::vector<std::string> naoLidos =
        v >= 3.0 ? LidosDoCTe().NaoLidos(Leitor) : GruposNaoGuardados(Leitor.Arquivo());
    // rfind at position 0 tests how the text begins. For infPAA the closing bracket is at index 7,
    // and substr(1, 6) cuts out the bare name for the 4.00 message; other groups are quoted as
    // they come.
    for (const std::string& g : naoLidos)
        alertas.push_back((quatro && (g.rfind("<infSolicNFF>", 0) == 0 || g.rfind("<infPAA>", 0) == 0)
                               ? "CT-e 4.00: o grupo <" + g.substr(1, g.find('>') - 1) + ">"
                               : "CT-e: o grupo " + g) +
                          " não foi lido");
    *CTe = std::move(lido);
    Alertas = std::move(alertas);
    NaoLidos = std::move(naoLidos);
    return true;
}

// Plain fields come first, while ide itself is selected; the payer groups come after, because
// selecting one of them moves the reader away.
void TCTeR::Leitura::Ide() {
    TIde& i = n.ide;
    if (Grupo(1, "ide")) {
        i.natOp = T("natOp");
        i.verProc = T("verProc");
        i.refCTE = T("refCTE");
        i.xMunEnv = T("xMunEnv");
        i.UFEnv = T("UFEnv");
        i.xMunIni = T("xMunIni");
        i.UFIni = T("UFIni");
        i.xMunFim = T("xMunFim");
        i.UFFim = T("UFFim");
        i.xDetRetira = T("xDetRetira");
        i.xJust = T("xJust");
        I(i.cUF, "cUF");
        I(i.serie, "serie");
        I(i.nCT, "nCT");
        I(i.cDV, "cDV");
        I(i.cMunEnv, "cMunEnv");
        I(i.cMunIni, "cMunIni");
        I(i.cMunFim, "cMunFim");
        // For these three a missing or non-numeric value ends the whole read, where a bad number
        // in the fields above leaves an alert.
        i.cCT = NumeroEmTexto("cCT");
        i.CFOP = NumeroEmTexto("CFOP");
        i.mod = NumeroEmTexto("mod");
        i.dhEmi = DtFuso("dhEmi", i.dhEmiFuso);
        i.dhCont = DtFuso("dhCont", i.dhContFuso);
        C(i.tpImp, TextoParaTipoImpressao, "tpImp");
        C(i.tpEmis, TextoParaTipoEmissao, "tpEmis");
        C(i.tpAmb, TextoParaTipoAmbiente, "tpAmb");
        C(i.tpCTe, TextoParaTipoCTe, "tpCTe");
        C(i.procEmi, TextoParaProcessoEmissao, "procEmi");
        C(i.modal, TextoParaModal, "modal");
        C(i.tpServ, TextoParaTipoServicoCTe, "tpServ");
        C(i.retira, TextoParaRetiraCTe, "retira");
        // The form of payment is read from layouts below 3.00 only, indIEToma and indGlobalizado
        // from 3.00 on.
        if (V < 3.0)
            C(i.forPag, TextoParaFormaPagamentoCTe, "forPag");
        if (V >= 3.0) {
            C(i.indIEToma, TextoParaIndicadorIEDestinatario, "indIEToma");
            std::string global = T("indGlobalizado");
            // Only 1 means yes. An absent or empty tag means no without a word, while 0 or any
            // other text means no and adds an alert.
            i.indGlobalizado = global == "1" ? iuzSim : iuzNao;
            if (!global.empty() && global != "1")
                alertas.Adiciona(AlertasDeLeitura::CodigoDesconhecido("indGlobalizado", global));
        }
        Cada(Pai(1), "infPercurso",
             [&](std::string_view) { i.infPercurso.AdicionaNovo().UFPer = T("UFPer"); });
    }
    // Going through infPercurso moves the reader, so ide is selected again as the parent for the
    // level 2 searches below.
    if (!Grupo(1, "ide"))
        return;
    // The same group goes by toma03 or toma3, and either fills toma03 in the model.
    if (Grupo(2, "toma03") || Grupo(2, "toma3"))
        C(i.toma03.toma, TextoParaTomadorCTe, "toma");
    if (Grupo(2, "toma4")) {
        TToma4& t = i.toma4;
        C(t.toma, TextoParaTomadorCTe, "toma");
        // The code is copied so that toma03.toma tells who pays in both cases, and a user of the
        // model need not look into toma4 first.
        i.toma03.toma = t.toma;
        t.CNPJCPF = l->LeCampoCNPJCPF();
        t.IE = T("IE");
        t.xNome = T("xNome");
        t.xFant = T("xFant");
        t.fone = T("fone");
        t.email = T("email");
        if (Grupo(3, "enderToma"))
            Endereco(t.enderToma);
    }
}

// Reads from the current selection, so the caller must have just found an address group. The
// issuer's address has a type of its own and is read in Emit.
void TCTeR::Leitura::Endereco(TEndereco& e) {
    e.xLgr = T("xLgr");
    e.nro = T("nro");
    e.xCpl = T("xCpl");
    e.xBairro = T("xBairro");
    e.xMun = T("xMun");
    e.UF = T("UF");
    e.xPais = T("xPais");
    I(e.cMun, "cMun");
    I(e.CEP, "CEP");
    I(e.cPais, "cPais");
}

// Serves locColeta and locEnt and, like Endereco, counts on the caller's selection.
void TCTeR::Leitura::Local(TLocal& e) {
    e.CNPJCPF = l->LeCampoCNPJCPF();
    e.xNome = T("xNome");
    e.xLgr = T("xLgr");
    e.nro = T("nro");
    e.xCpl = T("xCpl");
    e.xBairro = T("xBairro");
    e.xMun = T("xMun");
    e.UF = T("UF");
    I(e.cMun, "cMun");
}

void TCTeR::Leitura::Compl() {
    if (!Grupo(1, "compl"))
        return;
    TCompl& c = n.compl_;
    c.xCaracAd = T("xCaracAd");
    c.xCaracSer = T("xCaracSer");
    c.xEmi = T("xEmi");
    c.origCalc = T("origCalc");
    c.destCalc = T("destCalc");
    c.xObs = T("xObs");
    if (Grupo(2, "fluxo")) {
        c.fluxo.xOrig = T("xOrig");
        c.fluxo.xDest = T("xDest");
        c.fluxo.xRota = T("xRota");
        Cada(Pai(2), "pass",
             [&](std::string_view) { c.fluxo.pass.AdicionaNovo().xPass = T("xPass"); });
    }
    TEntrega& e = c.Entrega;
    // Set before the search, so that a compl without Entrega ends as not informed. Of several date
    // groups the last one tested would decide the kind, and the same goes for the hours.
    e.TipoData = tdNaoInformado;
    e.TipoHora = thNaoInformado;
    if (Grupo(2, "Entrega")) {
        // Each level 3 search starts from Entrega again, so the hour groups are found although a
        // date group was selected in between.
        if (Grupo(3, "semData")) {
            e.TipoData = tdSemData;
            C(e.semData.tpPer, TextoParaTipoPeriodoCTe, "tpPer");
        }
        if (Grupo(3, "comData")) {
            e.TipoData = tdNaData;
            C(e.comData.tpPer, TextoParaTipoPeriodoCTe, "tpPer");
            e.comData.dProg = Dt(fcData, "dProg");
        }
        if (Grupo(3, "noPeriodo")) {
            e.TipoData = tdNoPeriodo;
            C(e.noPeriodo.tpPer, TextoParaTipoPeriodoCTe, "tpPer");
            e.noPeriodo.dIni = Dt(fcData, "dIni");
            e.noPeriodo.dFim = Dt(fcData, "dFim");
        }
        if (Grupo(3, "semHora")) {
            e.TipoHora = thSemHorario;
            C(e.semHora.tpHor, TextoParaTipoHorarioCTe, "tpHor");
        }
        if (Grupo(3, "comHora")) {
            e.TipoHora = thNoHorario;
            C(e.comHora.tpHor, TextoParaTipoHorarioCTe, "tpHor");
            e.comHora.hProg = HoraEmTexto("hProg");
        }
        if (Grupo(3, "noInter")) {
            e.TipoHora = thNoIntervalo;
            C(e.noInter.tpHor, TextoParaTipoHorarioCTe, "tpHor");
            e.noInter.hIni = HoraEmTexto("hIni");
            e.noInter.hFim = HoraEmTexto("hFim");
        }
    }
    // Each group's own attribute: either quote, in any place among the attributes.
    const std::string_view compl_ = Pai(1);
    // compl_ is taken once, before the loop, and serves as the parent for both tags although each
    // pass moves the reader.
    for (std::string_view tag : {"ObsCont", "ObsFisco"})
        Cada(compl_, tag, [&](std::string_view) {
            TObsContCollectionItem& o =
                (tag == "ObsCont" ? c.ObsCont : c.ObsFisco).AdicionaNovo();
            o.xCampo = l->LeAtributo("xCampo", tag);
            o.xTexto = T("xTexto");
        });
}

void TCTeR::Leitura::Emit() {
    if (!Grupo(1, "emit"))
        return;
    TEmit& e = n.emit;
    e.CNPJ = T("CNPJ");
    e.IE = T("IE");
    e.IEST = T("IEST");
    e.xNome = T("xNome");
    e.xFant = T("xFant");
    if (Grupo(2, "enderEmit")) {
        TEnderEmit& a = e.enderEmit;
        a.xLgr = T("xLgr");
        a.nro = T("nro");
        a.xCpl = T("xCpl");
        a.xBairro = T("xBairro");
        a.xMun = T("xMun");
        a.UF = T("UF");
        a.fone = T("fone");
        I(a.cMun, "cMun");
        I(a.CEP, "CEP");
    }
    // enderEmit may be the current group by now and CRT stands directly in emit, so emit is
    // selected again.
    if (V >= 4.0 && Grupo(1, "emit"))
        C(e.CRT, TextoParaRegimeTributario, "CRT");
}

// Each party is optional, and a missing one keeps the defaults of the fresh model. A party's own
// tags are read before its address, because selecting the address moves the reader away from them.
void TCTeR::Leitura::Partes() {
    if (V >= 3.0 && Grupo(1, "toma")) {
        TToma& t = n.toma;
        t.CNPJCPF = l->LeCampoCNPJCPF();
        t.IE = T("IE");
        t.xNome = T("xNome");
        t.xFant = T("xFant");
        t.fone = T("fone");
        t.email = T("email");
        if (Grupo(2, "enderToma"))
            Endereco(t.enderToma);
    }
    if (Grupo(1, "rem")) {
        TRem& r = n.rem;
        // locColeta has a CNPJ, CPF and xNome of its own. Naming it here keeps the collection
        // place from being taken for the sender when the sender's own tag is absent.
        r.CNPJCPF = l->LeCampoCNPJCPF("locColeta");
        r.xNome = l->LeCampo(fcTexto, "xNome", "locColeta").Texto();
        r.IE = T("IE");
        r.xFant = T("xFant");
        r.fone = T("fone");
        r.email = T("email");
        if (Grupo(2, "enderReme"))
            Endereco(r.enderReme);
        if (Grupo(2, "locColeta"))
            Local(r.locColeta);
        // Layouts below 2.00 list the cargo documents inside rem. Pai(1) is still rem here, even
        // after the address was selected.
        if (V < 2.0)
            DocumentosNoRemetente(Pai(1));
    }
    if (Grupo(1, "exped")) {
        TExped& e = n.exped;
        e.CNPJCPF = l->LeCampoCNPJCPF();
        e.IE = T("IE");
        e.xNome = T("xNome");
        e.fone = T("fone");
        e.email = T("email");
        if (Grupo(2, "enderExped"))
            Endereco(e.enderExped);
    }
    if (Grupo(1, "receb")) {
        TReceb& e = n.receb;
        e.CNPJCPF = l->LeCampoCNPJCPF();
        e.IE = T("IE");
        e.xNome = T("xNome");
        e.fone = T("fone");
        e.email = T("email");
        if (Grupo(2, "enderReceb"))
            Endereco(e.enderReceb);
    }
    if (Grupo(1, "dest")) {
        TDest& d = n.dest;
        d.CNPJCPF = l->LeCampoCNPJCPF("locEnt");
        d.xNome = l->LeCampo(fcTexto, "xNome", "locEnt").Texto();
        d.IE = T("IE");
        d.fone = T("fone");
        d.ISUF = T("ISUF");
        d.email = T("email");
        if (Grupo(2, "enderDest"))
            Endereco(d.enderDest);
        if (Grupo(2, "locEnt"))
            Local(d.locEnt);
    }
}

void TCTeR::Leitura::VPrest() {
    if (!Grupo(1, "vPrest"))
        return;
    M(n.vPrest.vTPrest, "vTPrest");
    M(n.vPrest.vRec, "vRec");
    Cada(Pai(1), "Comp", [&](std::string_view) {
        TCompCollectionItem& c = n.vPrest.Comp.AdicionaNovo();
        c.xNome = T("xNome");
        M(c.vComp, "vComp");
    });
}

void TCTeR::Leitura::Imp() {
    if (!Grupo(1, "imp"))
        return;
    TImp& i = n.imp;
    M(i.vTotTrib, "vTotTrib");
    i.infAdFisco = T("infAdFisco");
    TICMS& c = i.ICMS;
    // The conversion flag can be ignored, because each use comes after the CST text was compared
    // with the codes expected.
    auto cst = [&] {
        bool ok = false;
        return TextoParaCSTICMS(ok, T("CST"));
    };
    bool lida = false;
    // 4.00 adds the relief and its benefit code to the groups that may carry them.
    auto situacao = [&](std::string_view codigo) {
        bool ok = false;
        c.SituTrib = TextoParaCSTICMS(ok, codigo);
        // Marks the tax as read. The matching group must be selected when this runs, since the
        // 4.00 tags below are read from it.
        lida = true;
        if (V >= 4.0) {
            M(c.vICMSDeson, "vICMSDeson");
            c.cBenef = T("cBenef");
        }
    };
    if (Grupo(2, "ICMS")) {
        // Name and code have to agree. An ICMS00 that holds CST 20 fills nothing here, lida stays
        // false and, from 2.00 on, the code ends in an alert.
        if (Grupo(3, "ICMS00") && Apara(T("CST")) == "00") {
            situacao("00");
            c.ICMS00.CST = cst();
            M(c.ICMS00.vBC, "vBC");
            M(c.ICMS00.pICMS, "pICMS");
            M(c.ICMS00.vICMS, "vICMS");
        }
        if (Grupo(3, "ICMS20") && Apara(T("CST")) == "20") {
            situacao("20");
            c.ICMS20.CST = cst();
            M(c.ICMS20.pRedBC, "pRedBC");
            M(c.ICMS20.vBC, "vBC");
            M(c.ICMS20.pICMS, "pICMS");
            M(c.ICMS20.vICMS, "vICMS");
        }
        if (Grupo(3, "ICMS45")) {
            // One group serves three codes, so the code read, not a fixed one, sets SituTrib.
            std::string codigo(Apara(T("CST")));
            if (codigo == "40" || codigo == "41" || codigo == "51") {
                situacao(codigo);
                c.ICMS45.CST = cst();
            }
        }
        if (Grupo(3, "ICMS60") && Apara(T("CST")) == "60") {
            situacao("60");
            c.ICMS60.CST = cst();
            M(c.ICMS60.vBCSTRet, "vBCSTRet");
            M(c.ICMS60.vICMSSTRet, "vICMSSTRet");
            M(c.ICMS60.pICMSSTRet, "pICMSSTRet");
            M(c.ICMS60.vCred, "vCred");
        }
        if (Grupo(3, "ICMS90") && Apara(T("CST")) == "90") {
            situacao("90");
            c.ICMS90.CST = cst();
            M(c.ICMS90.pRedBC, "pRedBC");
            M(c.ICMS90.vBC, "vBC");
            M(c.ICMS90.pICMS, "pICMS");
            M(c.ICMS90.vICMS, "vICMS");
            M(c.ICMS90.vCred, "vCred");
        }
        if (Grupo(3, "ICMSOutraUF") && Apara(T("CST")) == "90") {
            // The document gives 90 here as in ICMS90; passing 91 lets SituTrib tell the two
            // apart, while the group's own CST keeps the code read.
            situacao("91");
            c.ICMSOutraUF.CST = cst();
            M(c.ICMSOutraUF.pRedBCOutraUF, "pRedBCOutraUF");
            M(c.ICMSOutraUF.vBCOutraUF, "vBCOutraUF");
            M(c.ICMSOutraUF.pICMSOutraUF, "pICMSOutraUF");
            M(c.ICMSOutraUF.vICMSOutraUF, "vICMSOutraUF");
        }
        if (Grupo(3, "ICMSSN")) {
            // No CST is tested for this group: its presence is enough.
            situacao("SN");
            I(c.ICMSSN.indSN, "indSN");
        }
        // A CST its group does not carry would leave the tax untold.
        if (!lida && V >= 2.0 && Grupo(2, "ICMS"))
            alertas.Adiciona(AlertasDeLeitura::CodigoDesconhecido("CST", T("CST")));
    }
    // This group and infTribFed stand beside ICMS, under imp, and are read even when no ICMS group
    // matched.
    if (Grupo(2, "ICMSUFFim")) {
        TICMSUFFim& u = i.ICMSUFFim;
        M(u.vBCUFFim, "vBCUFFim");
        M(u.pFCPUFFim, "pFCPUFFim");
        M(u.pICMSUFFim, "pICMSUFFim");
        M(u.pICMSInter, "pICMSInter");
        M(u.pICMSInterPart, "pICMSInterPart");
        M(u.vFCPUFFim, "vFCPUFFim");
        M(u.vICMSUFFim, "vICMSUFFim");
        M(u.vICMSUFIni, "vICMSUFIni");
    }
    if (Grupo(2, "infTribFed")) {
        TinfTribFed& t = i.infTribFed;
        M(t.vPIS, "vPIS");
        M(t.vCOFINS, "vCOFINS");
        M(t.vIR, "vIR");
        M(t.vINSS, "vINSS");
        M(t.vCSLL, "vCSLL");
    }
}

// Level 1 is sought in the whole document, not only in infCte, which is how Signature, infCTeSupl
// and protCTe are reached beside it.
void TCTeR::Leitura::Fechamento() {
    Cada(Pai(0), "autXML",
         [&](std::string_view) { n.autXML.AdicionaNovo().CNPJCPF = l->LeCampoCNPJCPF(); });
    if (Grupo(1, "infRespTec")) {
        TinfRespTec& r = n.infRespTec;
        r.CNPJ = T("CNPJ");
        r.xContato = T("xContato");
        r.email = T("email");
        r.fone = T("fone");
        r.hashCSRT = T("hashCSRT");
        I(r.idCSRT, "idCSRT");
    }
    if (Grupo(1, "Signature")) {
        TSignature& s = n.signature;
        // The signature is only copied into the model, not verified. URI is an attribute of the
        // inner Reference element, so it is asked for by that name.
        s.URI = l->LeAtributo("URI", "Reference");
        s.DigestValue = T("DigestValue");
        s.SignatureValue = T("SignatureValue");
        s.X509Certificate = T("X509Certificate");
    }
    // The text reader takes the CDATA section's content as it stands.
    if (Grupo(1, "infCTeSupl"))
        n.infCTeSupl.qrCodCTe = T("qrCodCTe");
    if (Grupo(1, "protCTe")) {
        TProcCTe& p = n.procCTe;
        p.versao = l->LeAtributo("versao", "protCTe");
        C(p.tpAmb, TextoParaTipoAmbiente, "tpAmb");
        p.verAplic = T("verAplic");
        p.chCTe = T("chCTe");
        p.nProt = T("nProt");
        p.digVal = T("digVal");
        p.xMotivo = T("xMotivo");
        p.xMsg = T("xMsg");
        p.dhRecbto = DtFuso("dhRecbto", p.dhRecbtoFuso);
        I(p.cStat, "cStat");
        I(p.cMsg, "cMsg");
        // Done last: it narrows the reader to infProt, and cMsg and xMsg may stand outside it, in
        // infFisco.
        if (Grupo(2, "infProt"))
            p.Id = l->LeAtributo("Id", "infProt");
    }
}

// The model is thrown away; only the list matters. A text that LeXML refuses still gets an answer,
// from GruposNaoGuardados, whose own exceptions would reach the caller.
std::vector<std::string> ElementosNaoLidosCTe(std::string_view xml) {
    try {
        TCTe cte;
        TCTeR r(cte);
        r.Leitor.AtribuiArquivo(std::string(xml));
        r.LeXML();
        return std::move(r.NaoLidos);
    } catch (const std::exception&) {
        return GruposNaoGuardados(xml);
    }
}

}  // namespace zx::fiscal::cte
