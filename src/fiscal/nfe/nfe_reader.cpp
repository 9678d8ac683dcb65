/*
 * Turns the text of an NF-e, standing alone, inside nfeProc or as the single document of an
 * enviNFe, into a TNFe model. LeXML checks root, namespace, Id and version, then runs one Leitura,
 * whose methods select a group in the reader and copy its fields. The selected group is state they
 * all share: a field is looked up in the group selected last, so the order of selections and reads
 * matters. Items are read with the reader narrowed to one det at a time. Unknown codes and unread
 * groups become alerts, while errors are raised and leave the caller's model untouched.
 */
#include "fiscal/nfe/nfe_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/elementos_lidos.h"
#include "fiscal/xml/leitura_alertas.h"

namespace zx::fiscal {

namespace {

constexpr std::string_view kNamespaceNFeLeitura = "http://www.portalfiscal.inf.br/nfe";

// The value of an attribute inside the start tag that begins at `tag`, either quote mark.
std::string_view AtributoDaTag(std::string_view texto, size_t tag, std::string_view nome) {
    // The search ends at the tag's '>', or at the end of the text when there is none. The result
    // is a view into texto with its references still undecoded, so it is valid only while texto
    // lives.
    size_t gt = texto.find('>', tag);
    std::string_view t = texto.substr(tag, gt == std::string_view::npos ? texto.size() : gt - tag);
    size_t p = 0;
    while ((p = t.find(nome, p)) != std::string_view::npos) {
        size_t q = p + nome.size();
        // The name must follow a blank, or "Id" would also be found at the end of a longer
        // attribute name. In <NFe xmlns="x"> the name starts at 5 and t[4] is the blank.
        bool inicio =
            p > 0 && (t[p - 1] == ' ' || t[p - 1] == '\t' || t[p - 1] == '\r' || t[p - 1] == '\n');
        while (q < t.size() && (t[q] == ' ' || t[q] == '\t'))
            ++q;
        // The '=' must follow the name: a search for xmlns passes over xmlns:ds, where a ':' comes
        // next, and goes on behind it.
        if (inicio && q < t.size() && t[q] == '=') {
            ++q;
            while (q < t.size() && (t[q] == ' ' || t[q] == '\t'))
                ++q;
            // A value without an opening quote, or without the same quote to close it, gives an
            // empty result, the same as a missing attribute.
            if (q < t.size() && (t[q] == '"' || t[q] == '\'')) {
                size_t f = t.find(t[q], q + 1);
                if (f != std::string_view::npos)
                    return t.substr(q + 1, f - q - 1);
            }
            return {};
        }
        p += nome.size();
    }
    return {};
}

// The first occurrence of `agulha` at or after `de`; npos when none, by Horspool's skips.
size_t Acha(std::string_view texto, std::string_view agulha, size_t de) {
    const size_t m = agulha.size();
    // An empty agulha counts as not found. The test of de comes before the subtraction, which
    // would wrap around for a start beyond the end.
    if (m == 0 || de > texto.size() || texto.size() - de < m)
        return std::string_view::npos;
    // With one or two characters the skips gain next to nothing, so the table is not built.
    if (m <= 2)
        return texto.find(agulha, de);
    uint8_t salto[256];
    // A character that is not in agulha lets the search move by its whole length. The entries are
    // bytes, so the skip is capped at 255; a shorter skip costs time but cannot jump over a match.
    std::memset(salto, static_cast<int>(std::min<size_t>(m, 255)), sizeof salto);
    // The last character is left out, as its skip would be 0 and the loop below would stand still.
    // For "total" the table gets o=3, a=1 and t=2, the later t replacing the 4 of the first; l
    // keeps 5.
    for (size_t i = 0; i + 1 < m; ++i)
        salto[static_cast<unsigned char>(agulha[i])] =
            static_cast<uint8_t>(std::min<size_t>(m - 1 - i, 255));
    const char ultimo = agulha[m - 1];
    for (size_t i = de; i + m <= texto.size();) {
        char c = texto[i + m - 1];
        // The last character is already compared, so m - 1 bytes are left to check.
        if (c == ultimo && std::memcmp(texto.data() + i, agulha.data(), m - 1) == 0)
            return i;
        // The cast keeps bytes above 127, as in accented text, from becoming negative indexes.
        i += salto[static_cast<unsigned char>(c)];
    }
    return std::string_view::npos;
}

// "4.00", "3,10", " 2 "; -1 when the text is no number.
double NumeroDaVersao(std::string_view texto) {
    // Works on a copy because from_chars takes '.' as the decimal mark, whatever the locale.
    std::string t(Apara(texto));
    for (char& c : t)
        if (c == ',')
            c = '.';
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "4.00a" gives -1, and so does "1.234,5", which has become
    // "1.234.5".
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        return -1;
    return v;
}

// The start tag at `tag` carries an nItem attribute.
bool TemNItem(std::string_view texto, size_t tag) {
    // Offsets count from the '<' at tag: the 4 skips "<det", so atributos begins right behind the
    // name. Without a '>' it runs to the end of the text.
    size_t gt = texto.find('>', tag);
    const std::string_view atributos =
        texto.substr(tag + 4, gt == std::string_view::npos ? gt : gt - tag - 4);
    // As the writers put it, <det nItem="1">: no search of the attributes.
    constexpr std::string_view kComum = " nItem=";
    // The quick form needs more than 8 characters, since the shortest that can pass is a blank,
    // nItem= and two quotes, 9 in all. This also keeps the index of the opening quote inside the
    // view.
    if (atributos.size() > kComum.size() + 1 && atributos.starts_with(kComum) &&
        (atributos[kComum.size()] == '"' || atributos[kComum.size()] == '\'') &&
        atributos.find(atributos[kComum.size()], kComum.size() + 1) != std::string_view::npos)
        return true;
    // Anything else, such as another attribute in front or blanks around the '=', goes through the
    // full attribute search.
    bool achou = false;
    ValorDoAtributo(atributos, "nItem", achou);
    return achou;
}

// What Leitura below takes, group by group; what a document holds beyond it is named.
const ElementosLidos& LidosDaNFe() {
    // Built on the first call and then shared by later readings. The list has to move together
    // with the reading methods: a field they take but that is not named here would be reported as
    // unread, and one named here but not taken would be lost without an alert.
    static const ElementosLidos lidos(R"(
        idLote indSinc
        infNFe{
            ide{cUF cNF natOp indPag mod serie nNF dhEmi dhSaiEnt dEmi dSaiEnt hSaiEnt tpNF idDest
                cMunFG tpImp tpEmis cDV tpAmb finNFe indFinal indPres indIntermed procEmi verProc
                dhCont xJust
                NFref{refNFe refCTe cUF AAMM CNPJ CPF IE mod serie nNF nECF nCOO}}
            emit{CNPJ CPF xNome xFant IE IEST IM CNAE CRT
                 enderEmit{xLgr nro xCpl xBairro cMun xMun UF CEP cPais xPais fone}}
            avulsa{CNPJ xOrgao matr xAgente fone UF nDAR dEmi vDAR repEmi dPag}
            dest{CNPJ CPF idEstrangeiro xNome indIEDest IE ISUF IM email
                 enderDest{xLgr nro xCpl xBairro cMun xMun UF CEP cPais xPais fone}}
            retirada{CNPJ CPF xNome xLgr nro xCpl xBairro cMun xMun UF CEP cPais xPais fone email IE}
            entrega{CNPJ CPF xNome xLgr nro xCpl xBairro cMun xMun UF CEP cPais xPais fone email IE}
            autXML{CNPJ CPF}
            det{infAdProd
                prod{cProd cEAN xProd NCM CEST indEscala CNPJFab cBenef EXTIPI CFOP uCom qCom vUnCom
                     vProd cEANTrib uTrib qTrib vUnTrib vFrete vSeg vDesc vOutro indTot xPed nItemPed
                     nRECOPI nFCI NVE
                     gCred{cCredPresumido pCredPresumido vCredPresumido}
                     DI{nDI dDI xLocDesemb UFDesemb dDesemb tpViaTransp vAFRMM tpIntermedio CNPJ CPF
                        UFTerceiro cExportador
                        adi{nAdicao nSeqAdic cFabricante vDescDI nDraw}}
                     detExport{nDraw exportInd{nRE chNFe qExport}}
                     rastro{nLote qLote dFab dVal cAgreg}
                     med{cProdANVISA xMotivoIsencao nLote qLote dFab dVal vPMC}
                     arma{tpArma nSerie nCano descr}
                     veicProd{tpOp chassi cCor xCor pot cilin pesoL pesoB nSerie tpComb nMotor CMT
                              dist anoMod anoFab tpPint tpVeic espVeic VIN condVeic cMod
                              cCorDENATRAN lota tpRest}
                     comb{cProdANP pMixGN descANP pGLP pGNn pGNi vPart CODIF qTemp UFCons
                          CIDE{qBCProd vAliqProd vCIDE}
                          encerrante{nBico nBomba nTanque vEncIni vEncFin}
                          ICMSComb{vBCICMS vICMS vBCICMSST vICMSST}
                          ICMSInter{vBCICMSSTDest vICMSSTDest}
                          ICMSCons{vBCICMSSTCons vICMSSTCons UFCons}}}
                imposto{vTotTrib
                    ICMS{orig CST CSOSN modBC pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS vBCFCP
                         pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST
                         vFCPST UFST pBCOp vBCSTRet vICMSSTRet vICMSDeson vBCFCPSTRet pFCPSTRet
                         vFCPSTRet pST motDesICMS pCredSN vCredICMSSN vBCSTDest vICMSSTDest
                         pRedBCEfet vBCEfet pICMSEfet vICMSEfet vICMSSubstituto qBCMono adRemICMS
                         vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten pRedAdRem motRedAdRem
                         vICMSMonoOp vICMSMonoDif qBCMonoDif adRemICMSDif qBCMonoRet adRemICMSRet
                         vICMSMonoRet}
                    ICMSUFDest{vBCUFDest vBCFCPUFDest pFCPUFDest pICMSUFDest pICMSInter
                               pICMSInterPart vFCPUFDest vICMSUFDest vICMSUFRemet}
                    IPI{clEnq CNPJProd cSelo qSelo cEnq
                        IPITrib{CST vBC qUnid vUnid pIPI vIPI}
                        IPINT{CST}}
                    II{vBC vDespAdu vII vIOF}
                    PIS{CST vBC pPIS vPIS qBCProd vAliqProd}
                    PISST{vBC pPIS qBCProd vAliqProd vPIS}
                    COFINS{CST vBC pCOFINS qBCProd vAliqProd vCOFINS}
                    COFINSST{vBC pCOFINS qBCProd vAliqProd vCOFINS}
                    ISSQN{vBC vAliq vISSQN cMunFG cListServ cSitTrib vDeducao vOutro vDescIncond
                          vDescCond vISSRet indISS cServico cMun cPais nProcesso indIncentivo}}
                impostoDevol{pDevol IPI{vIPIDevol}}}
            total{
                ICMSTot{vBC vICMS vICMSDeson vFCPUFDest vICMSUFDest vICMSUFRemet vFCP vBCST vST
                        vFCPST vFCPSTRet qBCMono vICMSMono qBCMonoReten vICMSMonoReten qBCMonoRet
                        vICMSMonoRet vProd vFrete vSeg vDesc vII vIPI vIPIDevol vPIS vCOFINS vOutro
                        vNF vTotTrib}
                ISSQNtot{vServ vBC vISS vPIS vCOFINS dCompet vDeducao vOutro vDescIncond vDescCond
                         vISSRet cRegTrib}
                retTrib{vRetPIS vRetCOFINS vRetCSLL vBCIRRF vIRRF vBCRetPrev vRetPrev}}
            transp{modFrete vagao balsa
                transporta{CNPJ CPF xNome IE xEnder xMun UF}
                retTransp{vServ vBCRet pICMSRet vICMSRet CFOP cMunFG}
                veicTransp{placa UF RNTC}
                reboque{placa UF RNTC}
                vol{qVol esp marca nVol pesoL pesoB lacres{nLacre}}}
            cobr{fat{nFat vOrig vDesc vLiq} dup{nDup dVenc vDup}}
            pag{vTroco indPag tPag xPag vPag dPag CNPJPag UFPag
                detPag{indPag tPag xPag vPag dPag CNPJPag UFPag
                       card{tpIntegra CNPJ tBand cAut CNPJReceb idTermPag}}
                card{tpIntegra CNPJ tBand cAut CNPJReceb idTermPag}}
            infAdic{infAdFisco infCpl obsCont{xTexto} obsFisco{xTexto} procRef{nProc indProc}}
            exporta{UFEmbarq xLocEmbarq UFSaidaPais xLocExporta xLocDespacho}
            compra{xNEmp xPed xCont}
            cana{safra ref qTotMes qTotAnt qTotGer vFor vTotDed vLiqFor forDia{qtde} deduc{xDed vDed}}
            infIntermed{CNPJ idCadIntTran}
            infRespTec{CNPJ xContato email fone idCSRT hashCSRT}}
        infNFeSupl{qrCode urlChave}
        Signature{*}
        protNFe{*}
    )");
    return lidos;
}

// A document that declares no namespace passes; one that declares another is refused. LeXML
// applies this to the root and, inside an envelope, to the NFe tag as well, since that may declare
// its own.
void ExigeNamespaceNFe(std::string_view ns) {
    if (!ns.empty() && ns != kNamespaceNFeLeitura)
        throw EZxDFeException("O documento não está no namespace da NF-e: " + std::string(ns));
}

}  // namespace

// One reading: the field shapes over the reader, and the model being filled.
struct TNFeR::Leitura {
    // A pointer and not a reference, because Itens may turn it to a copy of the item section for a
    // while. The field shapes below read through it and follow the change.
    TLeitor* l;
    TNFe& n;
    AlertasDeLeitura alertas;
    // The layout version that the methods branch on; LeXML sets it from infNFe before the first of
    // them runs. The tests for 3 and 4 mean "3.10 and later" and "4.00 and later".
    double V = 2.0;

    // A field's text, copied once into the model's string it is assigned to.
    struct Texto {
        Texto(const TLeitor& leitor, const NomeDeTag& tag) : v(leitor.LeTextoEm(tag, copia)) {}
        // v may point into this object's own copia, so a copy would keep a view into the object it
        // came from. T can still return a Texto because the result is built directly in the
        // caller's place.
        Texto(const Texto&) = delete;
        operator std::string_view() const { return v; }
        // Declared before v because members are built in this order and the initializer of v
        // writes into copia.
        std::string copia;  // the decoded text, when it had references
        std::string_view v;
    };
    // The view inside the result lasts as long as the Texto itself, here until the end of the
    // statement; assigning it to a std::string copies the characters in time.
    Texto T(const NomeDeTag& tag) const { return Texto(*l, tag); }
    std::string D(const NomeDeTag& tag) const { return l->LeDigitos(tag); }
    int I(const NomeDeTag& tag) const { return static_cast<int>(l->LeInteiro(tag)); }
    // Two decimals unless the caller asks for more: quantities and some rates pass fcDecimal3 or
    // fcDecimal4.
    Currency M(const NomeDeTag& tag, TdfeFormatoCampo f = fcDecimal2) const {
        return l->LeMoeda(f, tag);
    }
    double R(const NomeDeTag& tag, TdfeFormatoCampo f = fcDecimal10) const {
        return l->LeReal(f, tag);
    }
    TDateTime Dt(TdfeFormatoCampo f, std::string_view tag) const {
        return l->LeCampo(f, tag).DataHora();
    }
    template <class E>
    void C(E& campo, E (*conversao)(bool&, std::string_view), const NomeDeTag& tag) const {
        // Codes go through alertas, so that a text the conversion does not know is reported and
        // does not stop the reading.
        alertas.Codigo(campo, conversao, tag.Nome(), T(tag));
    }
    // A code read as a number and converted through its decimal text ("0101" is "101").
    template <class E>
    void CN(E& campo, E (*conversao)(bool&, std::string_view), const NomeDeTag& tag) const {
        // A tag that is absent or has no digits takes the value for "0" and raises no alert, so an
        // optional code left out is not reported as an unknown one.
        if (D(tag).empty()) {
            bool ok = false;
            campo = conversao(ok, "0");
            return;
        }
        alertas.Codigo(campo, conversao, tag.Nome(), std::to_string(I(tag)));
    }
    // A date-time and the UTC offset it carries.
    TDateTime DtFuso(std::string_view tag, std::string& fuso) const {
        // The tag is read twice, once for the offset and once for the date and time, so the offset
        // is kept beside the value as text.
        fuso = l->LeFusoHorario(tag);
        return Dt(fcDataHora, tag);
    }
    // Selects a group as the current one and tells whether it was found. Level 1 is searched in
    // the document, or in the part the reader is narrowed to, and a deeper level within the group
    // selected one level above. Calls that ignore the result are made for the selection alone.
    bool Grupo(int nivel, const NomeDeTag& tag, int ocorrencia = 1) {
        return !l->ExtraiGrupo(nivel, tag, ocorrencia).empty();
    }
    // Runs `item` for each occurrence of the group, after clearing the list.
    template <class L, class F>
    void Repete(L& lista, int nivel, const NomeDeTag& tag, F item) {
        // Occurrences count from 1 and the first one missing ends the loop: with two dup groups, k
        // = 1 and 2 add items and k = 3 stops. That last search leaves an empty current group, so
        // a caller must select again before reading further fields of the parent.
        lista.Clear();
        for (int k = 1; Grupo(nivel, tag, k); ++k)
            item(lista.NovoItem());
    }

    void Ide();
    void Emit();
    void Dest();
    void Local(TLocal& local);
    void Endereco(TEndereco& e);
    void Itens();
    void Item(TDetCollectionItem& d);
    void Prod(TProd& p);
    void Comb(TComb& c);
    void Imposto(TImposto& imp);
    void Total();
    void Transp();
    void Pagamentos();
    void Finais();
};

// Keeps the address of the caller's model, which has to outlive this reader.
TNFeR::TNFeR(TNFe& nfe) : NFe(&nfe) {}
TNFeR::~TNFeR() = default;

// Replaces the caller's model with what the text holds. Checks come first, from the root inwards,
// and each failure is raised, so an exception at any step leaves the previous model in place.
bool TNFeR::LeXML() {
    // A reference to the reader's own document: offsets found by the reader are used directly on
    // this text.
    const std::string& texto = Leitor.Arquivo();
    EstruturaXML estrutura = Leitor.ValidaEstrutura();
    // The batch sent to the authority (enviNFe) is read as well when it holds one document.
    const bool lote = estrutura.raiz == "enviNFe";
    if (estrutura.raiz != "NFe" && estrutura.raiz != "nfeProc" && !lote)
        throw EZxDFeException("O documento não é uma NF-e: elemento raiz <" + estrutura.raiz + ">");
    ExigeNamespaceNFe(estrutura.namespaceRaiz);
    if (estrutura.raiz != "NFe") {
        size_t p = Leitor.ProximaEtiqueta("NFe", false, 0);
        if (p == std::string::npos)
            throw EZxDFeException("O documento não é uma NF-e: " + estrutura.raiz +
                                  " sem o grupo NFe");
        ExigeNamespaceNFe(AtributoDaTag(texto, p, "xmlns"));
        // Starting at p + 1 steps past the '<' of the first NFe, so a hit here is a second
        // document. Reading on would silently keep just one of them.
        if (lote && Leitor.ProximaEtiqueta("NFe", false, p + 1) != std::string::npos)
            throw EZxDFeException(
                "O lote enviNFe traz mais de uma NF-e: leia cada NF-e em seu próprio arquivo");
    }
    // A number that is no number stops the reading: a total read as 0 would pass for a value.
    Leitor.ExigeNumerosValidos(true);

    // The model is filled apart and replaces the caller's only when the whole text was read.
    TNFe lido;
    // Emptied here so that a second reading with the same object does not add to the alerts of the
    // first.
    Alertas.clear();
    NaoLidos.clear();
    Leitura r{&Leitor, lido, AlertasDeLeitura(Leitor, Alertas)};
    // Makes the whole document the current group, the starting point before any group is selected.
    Leitor.AtribuiGrupo(texto);
    size_t inf = Leitor.ProximaEtiqueta("infNFe", false, 0);
    // The attribute comes back raw, so its references are decoded here. A missing infNFe gives an
    // empty Id and ends at the check below.
    lido.infNFe.Id = inf == std::string::npos
                         ? std::string()
                         : DecodificaEntidadesXML(AtributoDaTag(texto, inf, "Id"));
    // An Id needs at least one digit: "NFe" alone is refused like a missing one. The length and
    // the check digit of the key are not tested here.
    if (lido.infNFe.Id.find_first_of("0123456789") == std::string::npos)
        throw EZxDFeException("Não encontrei o atributo: Id");
    double versao =
        inf == std::string::npos ? -1 : NumeroDaVersao(AtributoDaTag(texto, inf, "versao"));
    // A missing versao and one that is no number both arrive as -1 and get the same message.
    if (versao < 0)
        throw EZxDFeException("Não encontrei o atributo: versao");
    // A layout this reader does not know would be read with another one's fields.
    if (versao < 1 || versao > 4.00001)
        throw EZxDFeException("Versão " + std::string(Apara(AtributoDaTag(texto, inf, "versao"))) +
                              " da NF-e não suportada: são lidas as versões até a 4.00");
    lido.infNFe.versao = versao;
    // Taken from the model after versao is stored, since ObtemVersao works on the model.
    r.V = lido.infNFe.ObtemVersao();

    // Ide runs before Itens because Imposto picks its default IPI code by the ide.tpNF read here.
    r.Ide();
    r.Emit();
    if (r.Grupo(1, "avulsa")) {
        TAvulsa& a = lido.avulsa;
        a.CNPJ = r.T("CNPJ");
        a.xOrgao = r.T("xOrgao");
        a.matr = r.T("matr");
        a.xAgente = r.T("xAgente");
        a.fone = r.T("fone");
        a.UF = r.T("UF");
        a.nDAR = r.T("nDAR");
        a.dEmi = r.Dt(fcData, "dEmi");
        a.vDAR = r.M("vDAR");
        a.repEmi = r.T("repEmi");
        a.dPag = r.Dt(fcData, "dPag");
    }
    r.Dest();
    if (r.Grupo(1, "retirada"))
        r.Local(lido.retirada);
    if (r.Grupo(1, "entrega"))
        r.Local(lido.entrega);
    // An autXML holds either a CNPJ or a CPF; both end in the one field.
    r.Repete(lido.autXML, 1, "autXML",
             [&](TautXMLCollectionItem& a) { a.CNPJouCPF = Leitor.LeCampoCNPJCPF(); });
    r.Itens();
    r.Total();
    r.Transp();
    if (r.Grupo(1, "cobr")) {
        // fat and dup are selected at level 1, in place of cobr and not inside it, so the test of
        // cobr only decides whether they are looked for.
        if (r.Grupo(1, "fat")) {
            lido.cobr.fat.nFat = r.T("nFat");
            lido.cobr.fat.vOrig = r.M("vOrig");
            lido.cobr.fat.vDesc = r.M("vDesc");
            lido.cobr.fat.vLiq = r.M("vLiq");
        }
        r.Repete(lido.cobr.dup, 1, "dup", [&](TDupCollectionItem& d) {
            d.nDup = r.T("nDup");
            d.dVenc = r.Dt(fcData, "dVenc");
            d.vDup = r.M("vDup");
        });
    }
    r.Pagamentos();
    r.Finais();
    // What the document carries and the model does not hold: said, not dropped unseen.
    // Layouts before 3.10 keep to the groups the system words itself.
    NaoLidos = r.V >= 3 ? LidosDaNFe().NaoLidos(Leitor) : GruposNaoGuardados(texto);
    // An unread group does not fail the reading; it is listed in NaoLidos and repeated as an alert
    // for the user.
    for (const std::string& g : NaoLidos)
        Alertas.push_back("NF-e: o grupo " + g + " não foi lido");
    *NFe = std::move(lido);
    // Failures leave by exception, so a return means that the model was replaced.
    return true;
}

// Reads the identification group. Without an ide the model keeps its initial values and the
// reading goes on.
void TNFeR::Leitura::Ide() {
    if (!Grupo(1, "ide"))
        return;
    TIde& ide = n.ide;
    ide.cUF = I("cUF");
    ide.cNF = I("cNF");
    if (ide.cNF == 0)
        ide.cNF = -2;  // a code of zero that must not be drawn again
    ide.natOp = T("natOp");
    C(ide.indPag, TextoParaIndicadorPagamento, "indPag");
    ide.mod = I("mod");
    ide.serie = I("serie");
    ide.nNF = I("nNF");
    // From 3.10 on, the issue and exit times are one field each with a UTC offset. Earlier layouts
    // have plain dates and a separate exit hour, and the offset fields are then left alone.
    if (V >= 3) {
        ide.dhEmi = DtFuso("dhEmi", ide.dhEmiFuso);
        ide.dhSaiEnt = DtFuso("dhSaiEnt", ide.dhSaiEntFuso);
    } else {
        ide.dhEmi = Dt(fcData, "dEmi");
        ide.dhSaiEnt = Dt(fcData, "dSaiEnt");
        ide.hSaiEnt = Dt(fcHora, "hSaiEnt");
    }
    C(ide.tpNF, TextoParaTipoOperacaoNF, "tpNF");
    // Fields that came with a later layout are read from that layout on. In an older document
    // their absence is normal, and converting an empty text could raise an alert.
    if (V >= 3)
        C(ide.idDest, TextoParaLocalDestino, "idDest");
    ide.cMunFG = I("cMunFG");
    C(ide.tpImp, TextoParaTipoImpressao, "tpImp");
    C(ide.tpEmis, TextoParaTipoEmissao, "tpEmis");
    ide.cDV = I("cDV");
    C(ide.tpAmb, TextoParaTipoAmbiente, "tpAmb");
    C(ide.finNFe, FinalidadeEmissaoDoTexto, "finNFe");
    if (V >= 3) {
        C(ide.indFinal, TextoParaOperacaoConsumidor, "indFinal");
        C(ide.indPres, TextoParaIndicadorPresenca, "indPres");
    }
    if (V >= 4)
        C(ide.indIntermed, IndicadorIntermediadorDoTexto, "indIntermed");
    C(ide.procEmi, TextoParaProcessoEmissao, "procEmi");
    ide.verProc = T("verProc");
    ide.dhCont = DtFuso("dhCont", ide.dhContFuso);
    ide.xJust = T("xJust");

    // Puts ide back as the level 1 group, within which the NFref groups are searched at level 2.
    Grupo(1, "ide");
    Repete(ide.NFref, 2, "NFref", [&](TNFrefCollectionItem& r) {
        r.refNFe = D("refNFe");
        // The digits found under refNF tell whether this kind of reference is there. The test is
        // needed because cUF, mod, serie and nNF also occur in refNFP: read without it, a
        // producer's reference would fill refNF too.
        if (!Apara(D("refNF")).empty()) {
            r.refNF.cUF = I("cUF");
            r.refNF.AAMM = D("AAMM");
            r.refNF.CNPJ = D("CNPJ");
            r.refNF.mod = I("mod");
            r.refNF.serie = I("serie");
            r.refNF.nNF = I("nNF");
        }
        if (!Apara(D("refNFP")).empty()) {
            r.refNFP.cUF = I("cUF");
            r.refNFP.AAMM = D("AAMM");
            r.refNFP.CNPJouCPF = l->LeCampoCNPJCPF();
            r.refNFP.IE = D("IE");
            // Kept as text but passed through a number, so "04" becomes "4".
            r.refNFP.mod = std::to_string(I("mod"));
            r.refNFP.serie = I("serie");
            r.refNFP.nNF = I("nNF");
        }
        r.refCTe = D("refCTe");
        // The first mod of the item: a refNF's or refNFP's model ("01") is no fiscal-printer
        // model, and only a refECF's own is one to report when unknown.
        if (Apara(D("refECF")).empty()) {
            // Converted without alertas, so a text that is no printer model raises no alert; ok is
            // not looked at.
            bool ok = false;
            r.refECF.mod = TextoParaModeloECFReferenciado(ok, T("mod"));
        } else {
            C(r.refECF.mod, TextoParaModeloECFReferenciado, "mod");
        }
        r.refECF.nECF = T("nECF");
        r.refECF.nCOO = T("nCOO");
    });
}

// Reads from whatever group is current, so the caller selects the address group first.
void TNFeR::Leitura::Endereco(TEndereco& e) {
    e.xLgr = T("xLgr");
    e.nro = T("nro");
    e.xCpl = T("xCpl");
    e.xBairro = T("xBairro");
    e.cMun = I("cMun");
    e.xMun = T("xMun");
    e.UF = T("UF");
    e.CEP = I("CEP");
    e.cPais = I("cPais");
    // The two country defaults are independent: an address with a cPais but no xPais keeps its own
    // code and still gets "BRASIL".
    if (e.cPais == 0)
        e.cPais = 1058;
    e.xPais = T("xPais");
    if (e.xPais.empty())
        e.xPais = "BRASIL";
    e.fone = T("fone");
}

void TNFeR::Leitura::Emit() {
    if (!Grupo(1, "emit"))
        return;
    TEmit& e = n.emit;
    // The issuer's own fields are read before enderEmit is selected, after which the lookups would
    // go to the address. CRT is among them, although it follows the address in the document.
    e.CNPJouCPF = l->LeCampoCNPJCPF();
    e.xNome = T("xNome");
    e.xFant = T("xFant");
    e.IE = T("IE");
    e.IEST = T("IEST");
    e.IM = T("IM");
    e.CNAE = T("CNAE");
    C(e.CRT, TextoParaRegimeTributario, "CRT");
    // Selects emit again so that level 2 is searched within it, and then moves into the address.
    if (Grupo(1, "emit") && Grupo(2, "enderEmit"))
        Endereco(e.enderEmit);
}

void TNFeR::Leitura::Dest() {
    TDest& d = n.dest;
    // A document without a recipient, as a consumer sale may be, counts as one to a
    // non-contributor.
    if (!Grupo(1, "dest")) {
        d.indIEDest = ieNaoContribuinte;
        return;
    }
    d.CNPJouCPF = l->LeCampoCNPJCPF();
    if (V >= 3)
        d.idEstrangeiro = T("idEstrangeiro");
    d.xNome = T("xNome");
    // In older layouts indIEDest keeps the model's initial value, since the field does not exist
    // there.
    if (V >= 3)
        C(d.indIEDest, TextoParaIndicadorIEDestinatario, "indIEDest");
    d.IE = T("IE");
    d.ISUF = T("ISUF");
    if (V >= 3)
        d.IM = T("IM");
    d.email = T("email");
    if (Grupo(1, "dest") && Grupo(2, "enderDest"))
        Endereco(d.enderDest);
}

// Shared by retirada and entrega, with the group selected by the caller. Unlike Endereco it fills
// in no country: cPais and xPais stay as they were read.
void TNFeR::Leitura::Local(TLocal& local) {
    local.CNPJouCPF = l->LeCampoCNPJCPF();
    local.xNome = T("xNome");
    local.xLgr = T("xLgr");
    local.nro = T("nro");
    local.xCpl = T("xCpl");
    local.xBairro = T("xBairro");
    local.cMun = I("cMun");
    local.xMun = T("xMun");
    local.UF = T("UF");
    local.CEP = I("CEP");
    local.cPais = I("cPais");
    local.xPais = T("xPais");
    local.fone = T("fone");
    local.email = T("email");
    local.IE = T("IE");
}

// Reads the det groups one by one, narrowing the reader to each in turn, so that a search for a
// field does not run over the whole document. The narrowing and any switch of l are undone before
// it returns normally.
void TNFeR::Leitura::Itens() {
    n.det.Clear();
    // The items lie from the first det with an nItem to the total group; tags are found among
    // the document's tags, so blanks inside them and either quote mark read the same.
    size_t inicio = std::string::npos;
    // p moves by one past each '<' that does not qualify, so a det without nItem is skipped and
    // the search goes on.
    for (size_t p = 0; (p = l->ProximaEtiqueta("det", false, p)) != std::string::npos; ++p)
        if (TemNItem(l->Arquivo(), p)) {
            inicio = p;
            break;
        }
    size_t fim = l->ProximaEtiqueta("total", false, 0);
    // Without a det carrying nItem, or without a total behind it, the list stays empty and no
    // error is raised.
    if (inicio == std::string::npos || fim == std::string::npos || fim < inicio)
        return;
    // Items are read as parts of the document, whose tags are already found. Only when the
    // section holds CR LF pairs that a field could keep is it copied without them: those of a
    // pretty-printed file lie between tags, where no field reads them, and a copy would find
    // every tag again.
    TLeitor* principal = l;
    // Lives until the end of the method, since l and the views below point into it while the items
    // are read.
    std::optional<TLeitor> semQuebras;
    std::string_view secao = std::string_view(l->Arquivo()).substr(inicio, fim - inicio);
    // The cheap search for a pair comes first; the check of where the pairs lie is made only when
    // there is one.
    if (Acha(secao, "\r\n", 0) != std::string_view::npos && !l->QuebrasForaDosCampos(secao)) {
        std::string copia;
        copia.reserve(secao.size());
        for (size_t i = 0; i < secao.size(); ++i) {
            // Drops both characters of a pair, so "a\r\nb" becomes "ab". A lone CR or a lone LF is
            // kept.
            if (secao[i] == '\r' && i + 1 < secao.size() && secao[i + 1] == '\n') {
                ++i;
                continue;
            }
            copia += secao[i];
        }
        semQuebras.emplace();
        semQuebras->AtribuiArquivo(std::move(copia));
        // The copy has a reader of its own, which must be told again to refuse invalid numbers, or
        // the items would be read more leniently than the rest.
        semQuebras->ExigeNumerosValidos(true);
        l = &*semQuebras;
        // The section is now the whole copy; the old view still pointed into the original
        // document.
        secao = l->Arquivo();
    }
    // Offsets in l's document, which starts at the section when it is the copy.
    const std::string_view doc = l->Arquivo();
    // Without a copy this gives inicio again; with one it gives 0. The loop can then use the same
    // arithmetic for both.
    const size_t base = static_cast<size_t>(secao.data() - doc.data());
    const size_t limite = base + secao.size();
    size_t p = base;
    static constexpr NomeDeTag kDet = "det";
    while ((p = l->ProximaDoNome(kDet, false, p)) != std::string::npos && p < limite) {
        if (!TemNItem(doc, p)) {
            ++p;
            continue;
        }
        // If there is no closing tag, f is npos: the scan below does not run, gt ends as npos and
        // the loop breaks, so an item that is cut off is not added.
        size_t f = l->ProximaDoNome(kDet, true, p);
        // The '>' of </det>, a few bytes on: no library search.
        size_t gt = f;
        while (gt < doc.size() && doc[gt] != '>')
            ++gt;
        if (gt >= doc.size())
            gt = std::string::npos;
        if (gt == std::string::npos || gt >= limite)
            break;
        // The + 1 takes in the '>' of </det>, so the item is a complete element.
        std::string_view item = doc.substr(p, gt + 1 - p);
        p = gt + 1;
        // The next item, taken as long as this one.
        l->Antecipa(doc.substr(p, std::min(item.size(), limite - std::min(p, limite))));
        // From here on level 1 means this item alone, so a field missing from it cannot be taken
        // from the next one.
        l->RestringeArquivo(item);
        Grupo(1, "det");
        TDetCollectionItem& d = n.det.NovoItem();
        // The number is the position in the list and not the nItem attribute: a first det with
        // nItem="5" gets 1.
        d.prod.nItem = static_cast<int>(n.det.Count());
        Item(d);
    }
    // Back to the original reader before the copy goes out of scope, so that l does not point to a
    // destroyed object.
    l = principal;
    // Lifts the narrowing: Total and the methods after it search the whole document.
    l->RestringeArquivo({});
}

// Reads one item, with det selected at level 1 by Itens. The item's own infAdProd is taken first,
// while det is still the current group.
void TNFeR::Leitura::Item(TDetCollectionItem& d) {
    d.infAdProd = T("infAdProd");
    Grupo(2, "prod");
    Prod(d.prod);
    // prod's sub-groups took only deeper levels: level 1 still holds the item.
    Grupo(2, "imposto");
    // Taken before Imposto, which moves the current group into the single taxes.
    d.imposto.vTotTrib = M("vTotTrib");
    Imposto(d.imposto);
    // impostoDevol has an IPI group of its own. Selecting it at level 3 below this level 2 group
    // keeps it apart from the IPI inside imposto.
    if (Grupo(2, "impostoDevol")) {
        d.pDevol = M("pDevol");
        if (Grupo(3, "IPI"))
            d.vIPIDevol = M("vIPIDevol");
    }
}

// Reads the product fields first, while prod is current, and the repeated sub-groups after them,
// with a return to prod after each list.
void TNFeR::Leitura::Prod(TProd& p) {
    p.cProd = T("cProd");
    p.cEAN = T("cEAN");
    p.xProd = T("xProd");
    p.NCM = T("NCM");
    p.CEST = T("CEST");
    if (V >= 4) {
        C(p.indEscala, EscalaProducaoDoTexto, "indEscala");
        p.CNPJFab = T("CNPJFab");
        p.cBenef = T("cBenef");
    }
    p.EXTIPI = T("EXTIPI");
    p.AtribuiCFOP(D("CFOP"));
    p.uCom = T("uCom");
    p.qCom = M("qCom", fcDecimal4);
    // Unit prices may carry up to ten decimals and are read as double, while quantities are
    // Currency with four and amounts Currency with two.
    p.vUnCom = R("vUnCom");
    p.vProd = M("vProd");
    p.cEANTrib = T("cEANTrib");
    p.uTrib = T("uTrib");
    p.qTrib = M("qTrib", fcDecimal4);
    p.vUnTrib = R("vUnTrib");
    p.vFrete = M("vFrete");
    p.vSeg = M("vSeg");
    p.vDesc = M("vDesc");
    p.vOutro = M("vOutro");
    CN(p.indTot, TextoParaCompoeTotal, "indTot");
    p.xPed = T("xPed");
    p.nItemPed = T("nItemPed");
    p.nRECOPI = T("nRECOPI");
    p.nFCI = T("nFCI");

    // Each list leaves the current group on its last (empty) search: back to prod.
    const bool temProd = !l->Grupo().empty();
    // When prod was found, the level 2 group is still held and going back needs no search. When it
    // was not, prod is searched for again, which keeps the lists from being looked for in some
    // other group.
    auto volta = [&] {
        if (temProd)
            l->VoltaAoNivel(2);
        else
            Grupo(2, "prod");
    };
    Repete(p.NVE, 3, "NVE", [&](TNVECollectionItem& i) { i.NVE = T("NVE"); });
    volta();
    if (V >= 4) {
        Repete(p.gCred, 3, "gCred", [&](TgCredCollectionItem& c) {
            c.cCredPresumido = T("cCredPresumido");
            c.pCredPresumido = M("pCredPresumido", fcDecimal4);
            c.vCredPresumido = M("vCredPresumido");
        });
        volta();
    }
    // DI is level 3 and its additions level 4. The empty search that ends the adi list does no
    // harm, as the next DI is again searched at level 3 within prod; the DI fields are read before
    // the additions for the same reason.
    Repete(p.DI, 3, "DI", [&](TDICollectionItem& di) {
        di.nDI = T("nDI");
        di.dDI = Dt(fcData, "dDI");
        di.xLocDesemb = T("xLocDesemb");
        di.UFDesemb = T("UFDesemb");
        di.dDesemb = Dt(fcData, "dDesemb");
        // Goes through a number, so "07" and "7" give the same transport.
        CN(di.tpViaTransp, TextoParaViaTransporte, "tpViaTransp");
        di.vAFRMM = M("vAFRMM");
        CN(di.tpIntermedio, TextoParaFormaImportacao, "tpIntermedio");
        di.CNPJ = l->LeCampoCNPJCPF();
        di.UFTerceiro = T("UFTerceiro");
        di.cExportador = T("cExportador");
        Repete(di.adi, 4, "adi", [&](TAdiCollectionItem& a) {
            a.nAdicao = I("nAdicao");
            a.nSeqAdic = I("nSeqAdic");
            a.cFabricante = T("cFabricante");
            a.vDescDI = M("vDescDI");
            a.nDraw = T("nDraw");
        });
    });
    volta();
    Repete(p.detExport, 3, "detExport", [&](TdetExportCollectionItem& e) {
        e.nDraw = T("nDraw");
        // The result is not tested: without an exportInd the current group is empty, and the three
        // fields below come out empty or zero. nDraw belongs to detExport and is read before.
        Grupo(4, "exportInd");
        e.nRE = T("nRE");
        e.chNFe = T("chNFe");
        e.qExport = M("qExport", fcDecimal4);
    });
    volta();
    Repete(p.rastro, 3, "rastro", [&](TRastroCollectionItem& r) {
        r.nLote = T("nLote");
        r.qLote = M("qLote", fcDecimal3);
        r.dFab = Dt(fcData, "dFab");
        r.dVal = Dt(fcData, "dVal");
        r.cAgreg = T("cAgreg");
    });
    volta();
    Repete(p.med, 3, "med", [&](TmedCollectionItem& m) {
        m.cProdANVISA = T("cProdANVISA");
        m.xMotivoIsencao = T("xMotivoIsencao");
        m.nLote = T("nLote");
        m.qLote = M("qLote", fcDecimal3);
        m.dFab = Dt(fcData, "dFab");
        m.dVal = Dt(fcData, "dVal");
        m.vPMC = M("vPMC");
    });
    volta();
    Repete(p.arma, 3, "arma", [&](TarmaCollectionItem& a) {
        C(a.tpArma, UsoArmaDoTexto, "tpArma");
        a.nSerie = T("nSerie");
        a.nCano = T("nCano");
        a.descr = T("descr");
    });
    volta();
    // Vehicle and fuel occur at most once in an item, so they are plain groups and not lists.
    if (Grupo(3, "veicProd")) {
        TveicProd& v = p.veicProd;
        C(v.tpOp, OperacaoVeiculoDoTexto, "tpOp");
        v.chassi = T("chassi");
        v.cCor = T("cCor");
        v.xCor = T("xCor");
        v.pot = T("pot");
        v.cilin = T("cilin");
        v.pesoL = T("pesoL");
        v.pesoB = T("pesoB");
        v.nSerie = T("nSerie");
        v.tpComb = T("tpComb");
        v.nMotor = T("nMotor");
        v.CMT = T("CMT");
        v.dist = T("dist");
        v.anoMod = I("anoMod");
        v.anoFab = I("anoFab");
        v.tpPint = T("tpPint");
        v.tpVeic = I("tpVeic");
        v.espVeic = I("espVeic");
        v.VIN = T("VIN");
        C(v.condVeic, EstadoVeiculoDoTexto, "condVeic");
        v.cMod = T("cMod");
        v.cCorDENATRAN = T("cCorDENATRAN");
        v.lota = I("lota");
        v.tpRest = I("tpRest");
    }
    volta();
    if (Grupo(3, "comb"))
        Comb(p.comb);
}

// Reads the fuel data with comb selected at level 3. Its direct fields come first, because each
// sub-group below takes over as the current group.
void TNFeR::Leitura::Comb(TComb& c) {
    c.cProdANP = I("cProdANP");
    c.pMixGN = M("pMixGN", fcDecimal4);
    c.descANP = T("descANP");
    c.pGLP = M("pGLP", fcDecimal4);
    c.pGNn = M("pGNn", fcDecimal4);
    c.pGNi = M("pGNi", fcDecimal4);
    c.vPart = M("vPart");
    c.CODIF = D("CODIF");
    c.qTemp = M("qTemp", fcDecimal4);
    c.UFcons = T("UFCons");
    // The spelling differs from the tag above. When the item has an ICMSCons group, its UFCons
    // replaces this value at the end of the method.
    c.ICMSCons.UFcons = T("UFcons");
    if (Grupo(4, "CIDE")) {
        c.CIDE.qBCProd = M("qBCProd", fcDecimal4);
        c.CIDE.vAliqProd = M("vAliqProd", fcDecimal4);
        c.CIDE.vCIDE = M("vCIDE");
    }
    if (Grupo(4, "encerrante")) {
        c.encerrante.nBico = I("nBico");
        c.encerrante.nBomba = I("nBomba");
        c.encerrante.nTanque = I("nTanque");
        c.encerrante.vEncIni = M("vEncIni", fcDecimal3);
        c.encerrante.vEncFin = M("vEncFin", fcDecimal3);
    }
    // Each search at level 4 starts from comb again, so these groups may be present or absent in
    // any combination.
    if (Grupo(4, "ICMSComb")) {
        c.ICMSComb.vBCICMS = M("vBCICMS");
        c.ICMSComb.vICMS = M("vICMS");
        c.ICMSComb.vBCICMSST = M("vBCICMSST");
        c.ICMSComb.vICMSST = M("vICMSST");
    }
    if (Grupo(4, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = M("vBCICMSSTDest");
        c.ICMSInter.vICMSSTDest = M("vICMSSTDest");
    }
    if (Grupo(4, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = M("vBCICMSSTCons");
        c.ICMSCons.vICMSSTCons = M("vICMSSTCons");
        c.ICMSCons.UFcons = T("UFCons");
    }
}

// Reads the taxes with imposto selected at level 2. Each tax is searched at level 3, and one that
// is absent leaves its part of the model as it was.
void TNFeR::Leitura::Imposto(TImposto& imp) {
    if (Grupo(3, "ICMS")) {
        TICMS& c = imp.ICMS;
        // The fields lie one level deeper, in a group whose name depends on the tax situation,
        // such as ICMS00 or ICMS60. Looking them up by name from ICMS finds them in whichever of
        // these is there, and a field that variant lacks comes out empty or zero.
        C(c.orig, TextoParaOrigemMercadoria, "orig");
        C(c.CST, TextoParaCSTICMS, "CST");
        // Documents outside the Simples Nacional have no CSOSN; CN then sets the value for "0"
        // without an alert.
        CN(c.CSOSN, TextoParaCSOSN, "CSOSN");
        C(c.modBC, TextoParaModalidadeBC, "modBC");
        c.pRedBC = M("pRedBC");
        c.vBC = M("vBC");
        c.pICMS = M("pICMS");
        c.vICMSOp = M("vICMSOp");
        c.pDif = M("pDif", fcDecimal4);
        c.vICMSDif = M("vICMSDif");
        c.vICMS = M("vICMS");
        c.vBCFCP = M("vBCFCP");
        c.pFCP = M("pFCP", fcDecimal4);
        c.vFCP = M("vFCP");
        C(c.modBCST, TextoParaModalidadeBCST, "modBCST");
        c.pMVAST = M("pMVAST");
        c.pRedBCST = M("pRedBCST");
        c.vBCST = M("vBCST");
        c.pICMSST = M("pICMSST");
        c.vICMSST = M("vICMSST");
        c.vBCFCPST = M("vBCFCPST");
        c.pFCPST = M("pFCPST", fcDecimal4);
        c.vFCPST = M("vFCPST");
        c.UFST = T("UFST");
        c.pBCOp = M("pBCOp");
        c.vBCSTRet = M("vBCSTRet");
        c.vICMSSTRet = M("vICMSSTRet");
        c.vICMSDeson = M("vICMSDeson");
        c.vBCFCPSTRet = M("vBCFCPSTRet");
        c.pFCPSTRet = M("pFCPSTRet", fcDecimal4);
        c.vFCPSTRet = M("vFCPSTRet");
        c.pST = M("pST", fcDecimal4);
        C(c.motDesICMS, TextoParaMotivoDesoneracao, "motDesICMS");
        c.pCredSN = M("pCredSN");
        c.vCredICMSSN = M("vCredICMSSN");
        c.vBCSTDest = M("vBCSTDest");
        c.vICMSSTDest = M("vICMSSTDest");
        c.pRedBCEfet = M("pRedBCEfet", fcDecimal4);
        c.vBCEfet = M("vBCEfet");
        c.pICMSEfet = M("pICMSEfet", fcDecimal4);
        c.vICMSEfet = M("vICMSEfet");
        c.vICMSSubstituto = M("vICMSSubstituto");
        c.qBCMono = M("qBCMono", fcDecimal4);
        c.adRemICMS = M("adRemICMS", fcDecimal4);
        c.vICMSMono = M("vICMSMono");
        c.qBCMonoReten = M("qBCMonoReten", fcDecimal4);
        c.adRemICMSReten = M("adRemICMSReten", fcDecimal4);
        c.vICMSMonoReten = M("vICMSMonoReten");
        c.pRedAdRem = M("pRedAdRem");
        c.motRedAdRem = T("motRedAdRem");
        c.vICMSMonoOp = M("vICMSMonoOp");
        c.vICMSMonoDif = M("vICMSMonoDif");
        c.qBCMonoDif = M("qBCMonoDif", fcDecimal4);
        c.adRemICMSDif = M("adRemICMSDif", fcDecimal4);
        c.qBCMonoRet = M("qBCMonoRet", fcDecimal4);
        c.adRemICMSRet = M("adRemICMSRet", fcDecimal4);
        c.vICMSMonoRet = M("vICMSMonoRet");
        // ICMSPart and ICMSST repeat CST codes of the ordinary groups, so the group's name has to
        // decide: CST 10 within ICMSPart becomes cstIcmsPart10, and 10 elsewhere stays cstIcms10.
        // This stands after the fields, since the search changes the current group.
        if (Grupo(4, "ICMSPart")) {
            if (c.CST == cstIcms10)
                c.CST = cstIcmsPart10;
            else if (c.CST == cstIcms90)
                c.CST = cstIcmsPart90;
        } else if (Grupo(4, "ICMSST")) {
            // Of the codes in ICMSST, 41 and 60 have a value of their own; another code stays as
            // it was read.
            if (c.CST == cstIcms41)
                c.CST = cstIcmsRep41;
            else if (c.CST == cstIcms60)
                c.CST = cstIcmsRep60;
        }
    }
    if (Grupo(3, "ICMSUFDest")) {
        TICMSUFDest& u = imp.ICMSUFDest;
        u.vBCUFDest = M("vBCUFDest");
        u.vBCFCPUFDest = M("vBCFCPUFDest");
        u.pFCPUFDest = M("pFCPUFDest");
        u.pICMSUFDest = M("pICMSUFDest");
        u.pICMSInter = M("pICMSInter");
        u.pICMSInterPart = M("pICMSInterPart");
        u.vFCPUFDest = M("vFCPUFDest");
        u.vICMSUFDest = M("vICMSUFDest");
        u.vICMSUFRemet = M("vICMSUFRemet");
    }
    if (Grupo(3, "IPI")) {
        TIPI& i = imp.IPI;
        i.clEnq = T("clEnq");
        i.CNPJProd = T("CNPJProd");
        i.cSelo = T("cSelo");
        i.qSelo = I("qSelo");
        i.cEnq = T("cEnq");
        // A default for an IPI group that has neither IPITrib nor IPINT: 53 for an entry and 03
        // for an exit. A CST read below replaces it.
        if (n.ide.tpNF == toEntrada)
            i.CST = cstIpi53;
        else if (n.ide.tpNF == toSaida)
            i.CST = cstIpi03;
        // IPITrib is taken at level 3, in place of IPI, so the general IPI fields had to be read
        // before. IPINT is then searched within imposto in the same way.
        if (Grupo(3, "IPITrib")) {
            C(i.CST, TextoParaCSTIPI, "CST");
            i.vBC = M("vBC");
            i.qUnid = M("qUnid", fcDecimal4);
            i.vUnid = M("vUnid", fcDecimal4);
            i.pIPI = M("pIPI");
            i.vIPI = M("vIPI");
        }
        if (Grupo(3, "IPINT"))
            C(i.CST, TextoParaCSTIPI, "CST");
    }
    if (Grupo(3, "II")) {
        imp.II.vBC = M("vBC");
        imp.II.vDespAdu = M("vDespAdu");
        imp.II.vII = M("vII");
        imp.II.vIOF = M("vIOF");
    }
    if (Grupo(3, "PIS")) {
        // As with ICMS, the inner group varies with the CST. A contribution by rate fills vBC and
        // pPIS, one by quantity fills qBCProd and vAliqProd, and the other pair reads as zero.
        C(imp.PIS.CST, TextoParaCSTPIS, "CST");
        imp.PIS.vBC = M("vBC");
        imp.PIS.pPIS = M("pPIS");
        imp.PIS.vPIS = M("vPIS");
        imp.PIS.qBCProd = M("qBCProd", fcDecimal4);
        imp.PIS.vAliqProd = M("vAliqProd", fcDecimal4);
    }
    // The substitution group repeats the field names of PIS, so it has to be selected by itself
    // before they are read.
    if (Grupo(3, "PISST")) {
        imp.PISST.vBC = M("vBC");
        imp.PISST.pPIS = M("pPIS");
        imp.PISST.qBCProd = M("qBCProd", fcDecimal4);
        imp.PISST.vAliqProd = M("vAliqProd", fcDecimal4);
        imp.PISST.vPIS = M("vPIS");
    }
    if (Grupo(3, "COFINS")) {
        C(imp.COFINS.CST, TextoParaCSTCOFINS, "CST");
        imp.COFINS.vBC = M("vBC");
        imp.COFINS.pCOFINS = M("pCOFINS");
        imp.COFINS.qBCProd = M("qBCProd", fcDecimal4);
        imp.COFINS.vAliqProd = M("vAliqProd", fcDecimal4);
        imp.COFINS.vCOFINS = M("vCOFINS");
    }
    if (Grupo(3, "COFINSST")) {
        imp.COFINSST.vBC = M("vBC");
        imp.COFINSST.pCOFINS = M("pCOFINS");
        imp.COFINSST.qBCProd = M("qBCProd", fcDecimal4);
        imp.COFINSST.vAliqProd = M("vAliqProd", fcDecimal4);
        imp.COFINSST.vCOFINS = M("vCOFINS");
    }
    if (Grupo(3, "ISSQN")) {
        TISSQN& s = imp.ISSQN;
        s.vBC = M("vBC");
        s.vAliq = M("vAliq");
        s.vISSQN = M("vISSQN");
        s.cMunFG = I("cMunFG");
        s.cListServ = T("cListServ");
        C(s.cSitTrib, TextoParaSituacaoISSQN, "cSitTrib");
        s.vDeducao = M("vDeducao");
        s.vOutro = M("vOutro");
        s.vDescIncond = M("vDescIncond");
        s.vDescCond = M("vDescCond");
        s.vISSRet = M("vISSRet");
        C(s.indISS, TextoParaExigibilidadeISS, "indISS");
        s.cServico = T("cServico");
        s.cMun = I("cMun");
        s.cPais = I("cPais");
        s.nProcesso = T("nProcesso");
        C(s.indIncentivo, TextoParaIncentivoFiscal, "indIncentivo");
    }
}

void TNFeR::Leitura::Total() {
    // Without a total the model's totals keep their initial values; no error is raised here.
    if (!Grupo(1, "total"))
        return;
    // vBC, vPIS, vCOFINS and vOutro occur in both ICMSTot and ISSQNtot, so each set is read with
    // its own group selected at level 2.
    if (Grupo(2, "ICMSTot")) {
        TICMSTot& t = n.total.ICMSTot;
        t.vBC = M("vBC");
        t.vICMS = M("vICMS");
        t.vICMSDeson = M("vICMSDeson");
        t.vFCPUFDest = M("vFCPUFDest");
        t.vICMSUFDest = M("vICMSUFDest");
        t.vICMSUFRemet = M("vICMSUFRemet");
        t.vFCP = M("vFCP");
        t.vBCST = M("vBCST");
        t.vST = M("vST");
        t.vFCPST = M("vFCPST");
        t.vFCPSTRet = M("vFCPSTRet");
        // The totals of the single-phase quantities are read with two decimals, while the same
        // quantities in an item have four.
        t.qBCMono = M("qBCMono");
        t.vICMSMono = M("vICMSMono");
        t.qBCMonoReten = M("qBCMonoReten");
        t.vICMSMonoReten = M("vICMSMonoReten");
        t.qBCMonoRet = M("qBCMonoRet");
        t.vICMSMonoRet = M("vICMSMonoRet");
        t.vProd = M("vProd");
        t.vFrete = M("vFrete");
        t.vSeg = M("vSeg");
        t.vDesc = M("vDesc");
        t.vII = M("vII");
        t.vIPI = M("vIPI");
        t.vIPIDevol = M("vIPIDevol");
        t.vPIS = M("vPIS");
        t.vCOFINS = M("vCOFINS");
        t.vOutro = M("vOutro");
        t.vNF = M("vNF");
        t.vTotTrib = M("vTotTrib");
    }
    if (Grupo(2, "ISSQNtot")) {
        TISSQNtot& t = n.total.ISSQNtot;
        t.vServ = M("vServ");
        t.vBC = M("vBC");
        t.vISS = M("vISS");
        t.vPIS = M("vPIS");
        t.vCOFINS = M("vCOFINS");
        // These fields joined the service totals with 3.10; for older layouts they are left at
        // their initial values.
        if (V >= 3) {
            t.dCompet = Dt(fcData, "dCompet");
            t.vDeducao = M("vDeducao");
            t.vOutro = M("vOutro");
            t.vDescIncond = M("vDescIncond");
            t.vDescCond = M("vDescCond");
            t.vISSRet = M("vISSRet");
            C(t.cRegTrib, TextoParaRegimeEspecialISSQN, "cRegTrib");
        }
    }
    if (Grupo(2, "retTrib")) {
        TretTrib& t = n.total.retTrib;
        t.vRetPIS = M("vRetPIS");
        t.vRetCOFINS = M("vRetCOFINS");
        t.vRetCSLL = M("vRetCSLL");
        t.vBCIRRF = M("vBCIRRF");
        t.vIRRF = M("vIRRF");
        t.vBCRetPrev = M("vBCRetPrev");
        t.vRetPrev = M("vRetPrev");
    }
}

// Reads the transport group. modFrete, vagao and balsa belong to transp itself and come before the
// sub-groups, each of which becomes the current group.
void TNFeR::Leitura::Transp() {
    if (!Grupo(1, "transp"))
        return;
    TTransp& t = n.transp;
    C(t.modFrete, ModalidadeFreteDoTexto, "modFrete");
    t.vagao = T("vagao");
    t.balsa = T("balsa");
    if (Grupo(2, "transporta")) {
        t.transporta.CNPJouCPF = l->LeCampoCNPJCPF();
        t.transporta.xNome = T("xNome");
        t.transporta.IE = T("IE");
        t.transporta.xEnder = T("xEnder");
        t.transporta.xMun = T("xMun");
        t.transporta.UF = T("UF");
    }
    if (Grupo(2, "retTransp")) {
        t.retTransp.vServ = M("vServ");
        t.retTransp.vBCRet = M("vBCRet");
        t.retTransp.pICMSRet = M("pICMSRet");
        t.retTransp.vICMSRet = M("vICMSRet");
        t.retTransp.CFOP = D("CFOP");
        const std::string cMun(T("cMunFG"));
        int valor = 0;
        auto r = std::from_chars(cMun.data(), cMun.data() + cMun.size(), valor);
        // Stricter than I: when retTransp is present, cMunFG must be a whole number that fits an
        // int. An empty text, a blank within it or a value too large stops the whole reading.
        if (cMun.empty() || r.ec != std::errc() || r.ptr != cMun.data() + cMun.size())
            throw EZxDFeException("'" + cMun + "' não é um número válido (tag <cMunFG>)");
        t.retTransp.cMunFG = valor;
    }
    if (Grupo(2, "veicTransp")) {
        t.veicTransp.placa = T("placa");
        t.veicTransp.UF = T("UF");
        t.veicTransp.RNTC = T("RNTC");
    }
    Repete(t.reboque, 2, "reboque", [&](TreboqueCollectionItem& r) {
        r.placa = T("placa");
        r.UF = T("UF");
        r.RNTC = T("RNTC");
    });
    Repete(t.vol, 2, "vol", [&](TVolCollectionItem& v) {
        v.qVol = I("qVol");
        v.esp = T("esp");
        v.marca = T("marca");
        v.nVol = T("nVol");
        v.pesoL = M("pesoL", fcDecimal3);
        v.pesoB = M("pesoB", fcDecimal3);
        // The seals are level 3 within the current vol. They come last in it, since their final
        // empty search leaves nothing to read from; the next vol is searched again within transp.
        Repete(v.lacres, 3, "lacres", [&](TLacresCollectionItem& x) { x.nLacre = T("nLacre"); });
    });
}

void TNFeR::Leitura::Pagamentos() {
    if (V < 3)
        return;
    // Cleared before vTroco is set, since that value belongs to the same pag object as the list.
    n.pag.Clear();
    NomeDeTag tag = "pag";
    if (V >= 4) {
        if (Grupo(1, "pag"))
            n.pag.vTroco = M("vTroco");
        // The change is read from pag first; after that the loop looks for detPag at level 1, in
        // the whole document. With two of them it adds two payments and stops at k = 3.
        tag = "detPag";
    }
    for (int k = 1; Grupo(1, tag, k); ++k) {
        TpagCollectionItem& p = n.pag.NovoItem();
        C(p.indPag, TextoParaIndicadorPagamento, "indPag");
        C(p.tPag, TextoParaFormaPagamento, "tPag");
        p.xPag = T("xPag");
        p.vPag = M("vPag");
        p.dPag = Dt(fcData, "dPag");
        p.CNPJPag = T("CNPJPag");
        p.UFPag = T("UFPag");
        // card is level 2 within the current payment, so a payment without one cannot pick up the
        // card of the next.
        if (Grupo(2, "card")) {
            C(p.tpIntegra, TextoParaIntegracaoPagamento, "tpIntegra");
            p.CNPJ = T("CNPJ");
            C(p.tBand, TextoParaBandeiraOperadora, "tBand");
            p.cAut = T("cAut");
            p.CNPJReceb = T("CNPJReceb");
            p.idTermPag = T("idTermPag");
        }
    }
}

// Reads the closing groups, then the signature, the supplement and the protocol. The last three
// lie outside infNFe, and each part is optional.
void TNFeR::Leitura::Finais() {
    if (Grupo(1, "infAdic")) {
        TInfAdic& a = n.infAdic;
        a.infAdFisco = T("infAdFisco");
        a.infCpl = T("infCpl");
        // Both kinds of note have the same shape, an xCampo attribute and an xTexto, so one
        // function fills either list.
        auto obs = [&](TobsCollectionItem& o) {
            o.xCampo = l->LeAtributo("xCampo", "");
            o.xTexto = T("xTexto");
        };
        Repete(a.obsCont, 2, "obsCont", obs);
        Repete(a.obsFisco, 2, "obsFisco", obs);
        Repete(a.procRef, 2, "procRef", [&](TprocRefCollectionItem& p) {
            p.nProc = T("nProc");
            C(p.indProc, TextoParaIndicadorProcesso, "indProc");
        });
    }
    if (Grupo(1, "exporta")) {
        TExporta& e = n.exporta;
        e.UFEmbarq = T("UFEmbarq");
        e.xLocEmbarq = T("xLocEmbarq");
        e.UFSaidaPais = T("UFSaidaPais");
        e.xLocExporta = T("xLocExporta");
        e.xLocDespacho = T("xLocDespacho");
    }
    if (Grupo(1, "compra")) {
        n.compra.xNEmp = T("xNEmp");
        n.compra.xPed = T("xPed");
        n.compra.xCont = T("xCont");
    }
    if (Grupo(1, "cana")) {
        TCana& c = n.cana;
        c.safra = T("safra");
        c.ref = T("ref");
        c.qTotMes = R("qTotMes");
        c.qTotAnt = R("qTotAnt");
        c.qTotGer = R("qTotGer");
        c.vFor = M("vFor");
        c.vTotDed = M("vTotDed");
        c.vLiqFor = M("vLiqFor");
        Repete(c.forDia, 2, "forDia", [&](TForDiaCollectionItem& f) {
            // The day is an attribute and comes as text. One that is missing or is no number gives
            // -1, and "5" gives 5.
            f.dia = static_cast<int>(NumeroDaVersao(l->LeAtributo("dia", "")));
            f.qtde = M("qtde", fcDecimal10);
        });
        Repete(c.deduc, 2, "deduc", [&](TDeducCollectionItem& d) {
            d.xDed = T("xDed");
            d.vDed = M("vDed");
        });
    }
    if (Grupo(1, "infIntermed")) {
        n.infIntermed.CNPJ = T("CNPJ");
        n.infIntermed.idCadIntTran = T("idCadIntTran");
    }
    if (Grupo(1, "infRespTec")) {
        TinfRespTec& r = n.infRespTec;
        r.CNPJ = T("CNPJ");
        r.xContato = T("xContato");
        r.email = T("email");
        r.fone = T("fone");
        r.idCSRT = I("idCSRT");
        r.hashCSRT = T("hashCSRT");
    }
    // Makes the whole document current again: the signature is in none of the groups selected
    // above, and its fields are read by name from the full text.
    l->AtribuiGrupo(l->Arquivo());
    n.signature.URI = l->LeAtributo("Reference URI=", "");
    n.signature.DigestValue = T("DigestValue");
    n.signature.SignatureValue = T("SignatureValue");
    n.signature.X509Certificate = T("X509Certificate");
    // Selected after the signature fields are read, since this moves the current group away from
    // the document.
    if (Grupo(1, "infNFeSupl")) {
        n.infNFeSupl.qrCode = T("qrCode");
        n.infNFeSupl.urlChave = T("urlChave");
    }
    // The protocol comes with an nfeProc. In an NF-e without one, procNFe keeps its initial
    // values, and EnviaEvento then finds no nProt here for a cancellation and has to query for it.
    if (Grupo(1, "protNFe")) {
        TProcNFe& p = n.procNFe;
        if (Grupo(2, "infProt"))
            p.Id = l->LeAtributo("Id", "infProt");
        // Goes back to protNFe whether or not infProt was found: after a failed search the current
        // group is empty and the fields below would be lost.
        Grupo(1, "protNFe");
        C(p.tpAmb, TextoParaTipoAmbiente, "tpAmb");
        p.verAplic = T("verAplic");
        p.chNFe = T("chNFe");
        p.dhRecbto = DtFuso("dhRecbto", p.dhRecbtoFuso);
        p.nProt = T("nProt");
        p.digVal = T("digVal");
        p.cStat = I("cStat");
        p.xMotivo = T("xMotivo");
        p.cMsg = I("cMsg");
        p.xMsg = T("xMsg");
    }
}

}  // namespace zx::fiscal
