/*
 * Writes the party groups of the note (issuer, single-note issuer, recipient, pickup or delivery
 * place, and the parties allowed to read the XML) from the document in NFe to the shared Gerador.
 * Each method opens a group, sends its fields in element order and closes it with the same name
 * after a slash, so a return between the two would leave the group open. City and state pass first
 * through DefineMunicipioUF, which works on local copies so that the document keeps what the user
 * filled in. A bad city, state or country code raises an alert next to the field, and writing goes
 * on.
 */
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

// Decides between a domestic and a foreign address, and is also the country code written for the
// issuer.
constexpr int kBrasil = 1058;
// City code for a place abroad. DefineMunicipioUF also uses it as a marker that no city name is to
// be looked up.
constexpr int kMunicipioExteriorCodigo = 9999999;

// A registration that is exactly "ISENTO" stays; any other is written as its digits.
std::string IEParaGravar(const std::string& ie) {
    // The word has no digits, so reducing it would leave an empty registration. The match is
    // exact: "ISENTO" is kept, while "isento" takes the digit path and ends up empty.
    return ie == "ISENTO" ? ie : SoDigitos(ie);
}

}  // namespace

// The first three parameters are read and overwritten in place, so callers pass copies of the
// address fields and then write and validate the copies.
void TNFeW::DefineMunicipioUF(int& cMun, std::string& xMun, std::string& UF, int cPais) const {
    // Abroad, all three values are replaced, whatever was filled in. Neither lookup below can then
    // run: the code is no longer 0, and the second test excludes 9999999.
    if (cPais != kBrasil) {
        cMun = kMunicipioExteriorCodigo;
        xMun = kMunicipioExterior;
        UF = kUFExterior;
    }
    if (!Opcoes.NormatizarMunicipios)
        return;
    // Only the missing half is looked up. Code 0 with a city name and state gives the code; an
    // empty name with a code gives the name. When both are filled they stay as they are, even if
    // they disagree. The state is never derived here, so it must be right for either lookup.
    if (cMun == 0 && xMun != kMunicipioExterior)
        cMun = CodigoMunicipioPorNome(xMun, UF, Opcoes.PathArquivoMunicipios);
    else if (xMun.empty() && cMun != kMunicipioExteriorCodigo)
        xMun = NomeMunicipioPorCodigo(UF, cMun, Opcoes.PathArquivoMunicipios);
}

void TNFeW::GravaEmit() {
    const TEmit& e = NFe->emit;
    TGerador& g = Gerador;
    g.GravaGrupo("emit", "C01");
    g.GravaCampoCNPJCPF("C02", "C02a", e.CNPJouCPF, true, true);
    g.GravaCampo(fcTexto, "C03", "xNome", 2, 60, 1, e.xNome, "Razão Social ou Nome");
    g.GravaCampo(fcTexto, "C04", "xFant", 1, 60, 0, e.xFant, "Nome de Fantasia");

    const TenderEmit& a = e.enderEmit;
    // Copies, because the resolved values may differ from the document, which is held const here.
    int cMun = a.cMun;
    std::string xMun = a.xMun, UF = a.UF;
    // The issuer is resolved as Brazilian whatever country its address holds, which matches the
    // fixed cPais written below.
    DefineMunicipioUF(cMun, xMun, UF, kBrasil);
    g.GravaGrupo("enderEmit", "C05");
    g.GravaCampo(fcTexto, "C06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
    g.GravaCampo(fcTexto, "C07", "nro", 1, 60, 1, AjustaNumeroEndereco(Opcoes.AjustarTagNro, a.nro),
                 "Número");
    g.GravaCampo(fcTexto, "C08", "xCpl", 1, 60, 0, a.xCpl, "Complemento (Endereço)");
    g.GravaCampo(fcTexto, "C09", "xBairro", 2, 60, 1, a.xBairro, "Bairro");
    g.GravaCampo(fcInteiro, "C10", "cMun", 1, 7, 1, cMun, "Código do Município");
    if (!ValidaCodigoMunicipio(cMun))
        g.GravaAlerta("C10", "cMun", "Código do Município", "Conteúdo inválido");
    g.GravaCampo(fcTexto, "C11", "xMun", 2, 60, 1, xMun, "Nome do Município");
    g.GravaCampo(fcTexto, "C12", "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!ValidaSiglaUF(UF))
        g.GravaAlerta("C12", "UF", "Sigla da UF", "Conteúdo inválido");
    g.GravaCampo(fcInteiro, "C13", "CEP", 8, 8, 1, a.CEP, "CEP");
    g.GravaCampo(fcInteiro, "C14", "cPais", 4, 4, 0, kBrasil, "Código do País");
    g.GravaCampo(fcTexto, "C15", "xPais", 1, 60, 0, a.xPais, "Nome do País");
    g.GravaCampo(fcTexto, "C16", "fone", 6, 14, 0, SoDigitos(a.fone), "Telefone");
    g.GravaGrupo("/enderEmit");

    // The address group had its own level, C05; the fields that follow belong to the issuer again.
    g.IDNivel = "C01";
    // Required but with a minimum length of 0, unlike IEST below, which is optional and needs at
    // least 2 characters.
    g.GravaCampo(fcTexto, "C17", "IE", 0, 14, 1, IEParaGravar(e.IE), "Inscrição Estadual");
    g.GravaCampo(fcTexto, "C18", "IEST", 2, 14, 0, e.IEST,
                 "Inscrição Estadual do Substituto tributário");
    g.GravaCampo(fcTexto, "C19", "IM", 1, 15, 0, e.IM, "Inscrição Municipal");
    // CNAE accompanies the municipal registration: without IM it is not sent, even if it is filled
    // in.
    if (!e.IM.empty())
        g.GravaCampo(fcTexto, "C20", "CNAE", 7, 7, 0, e.CNAE,
                     "Classificação Nacional de Atividades Econômicas");
    if (versao_ >= 2.0)
        g.GravaCampo(fcTexto, "C21", "CRT", 1, 1, 1, RegimeTributarioParaTexto(e.CRT),
                     "Código de Regime Tributário");
    g.GravaGrupo("/emit");
}

// Nothing here tests whether the group has content, so calling the method means the group is
// written. Only the phone is reshaped, to bare digits.
void TNFeW::GravaAvulsa() {
    const TAvulsa& a = NFe->avulsa;
    TGerador& g = Gerador;
    g.GravaGrupo("avulsa", "D01");
    g.GravaCampo(fcTexto, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)");
    g.GravaCampo(fcTexto, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente");
    g.GravaCampo(fcTexto, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente");
    g.GravaCampo(fcTexto, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente");
    g.GravaCampo(fcTexto, "D06", "fone", 6, 14, 0, SoDigitos(a.fone), "Telefone");
    g.GravaCampo(fcTexto, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
    if (!ValidaSiglaUF(a.UF))
        g.GravaAlerta("D07", "UF", "Sigla da UF", "Conteúdo inválido");
    g.GravaCampo(fcTexto, "D08", "nDAR", 1, 60, 0, a.nDAR,
                 "Número do Documento Arrecadação de Receita");
    g.GravaCampo(fcData, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão");
    g.GravaCampo(fcDecimal2, "D10", "vDAR", 1, 15, 0, a.vDAR,
                 "Valor total constante no Documento de arrecadação de Receita");
    g.GravaCampo(fcTexto, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
    g.GravaCampo(fcData, "D12", "dPag", 10, 10, 0, a.dPag,
                 "Data de pagamento do Documento de Arrecadação");
    g.GravaGrupo("/avulsa");
}

// The document is held by a non-const reference because the branch for older layouts stores a
// value in indIEDest.
void TNFeW::GravaDest() {
    TDest& d = NFe->dest;
    TGerador& g = Gerador;
    // Model 55 makes the name and the address mandatory; for other models they depend on what is
    // filled in.
    bool nfe = NFe->ide.mod == 55;
    g.GravaGrupo("dest", "E01");
    // From 3.0 on, a foreign id or a known foreign country selects idEstrangeiro instead of CNPJ
    // or CPF. The field is required with minimum length 0, so a recipient with only a foreign
    // country may have an empty id. A country of 0 counts as not informed and by itself keeps the
    // CNPJ/CPF path.
    if (versao_ >= 3.0 &&
        (!d.idEstrangeiro.empty() || (d.enderDest.cPais != 0 && d.enderDest.cPais != kBrasil)))
        g.GravaCampo(fcTexto, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro,
                     "Documento de Identificação do Estrangeiro");
    else
        g.GravaCampoCNPJCPF("E02", "E03", d.CNPJouCPF, nfe, true);
    // In the test environment the fixed sentence replaces the name for every model, even when the
    // recipient has no name.
    g.GravaCampo(fcTexto, "E04", "xNome", 2, 60, nfe ? 1 : 0,
                 NFe->ide.tpAmb == taHomologacao
                     ? std::string("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                     : d.xNome,
                 "Razão Social ou Nome");

    // Outside model 55, the street alone decides whether an address is written; a city or postal
    // code without a street is left out.
    if (nfe || !d.enderDest.xLgr.empty()) {
        const TenderDest& a = d.enderDest;
        int cMun = a.cMun;
        std::string xMun = a.xMun, UF = a.UF;
        DefineMunicipioUF(cMun, xMun, UF, a.cPais);
        g.GravaGrupo("enderDest", "E05");
        g.GravaCampo(fcTexto, "E06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
        g.GravaCampo(fcTexto, "E07", "nro", 1, 60, 1,
                     AjustaNumeroEndereco(Opcoes.AjustarTagNro, a.nro), "Número");
        g.GravaCampo(fcTexto, "E08", "xCpl", 1, 60, 0, a.xCpl, "Complemento (Endereço)");
        g.GravaCampo(fcTexto, "E09", "xBairro", 1, 60, 1, a.xBairro, "Bairro");
        g.GravaCampo(fcInteiro, "E10", "cMun", 1, 7, 1, cMun, "Código do Município");
        if (!ValidaCodigoMunicipio(cMun))
            g.GravaAlerta("E10", "cMun", "Código do Município", "Conteúdo inválido");
        g.GravaCampo(fcTexto, "E11", "xMun", 2, 60, 1, xMun, "Nome do Município");
        g.GravaCampo(fcTexto, "E12", "UF", 2, 2, 1, UF, "Sigla da UF");
        if (!ValidaSiglaUF(UF))
            g.GravaAlerta("E12", "UF", "Sigla da UF", "Conteúdo inválido");
        g.GravaCampo(fcInteiro, "E13", "CEP", 8, 8, 0, a.CEP, "CEP");
        g.GravaCampo(fcInteiro, "E14", "cPais", 2, 4, 0, a.cPais, "Código do País");
        if (a.cPais > 0 && ValidaCodigoPais(a.cPais) != 1)
            g.GravaAlerta("E14", "cPais", "Código do País", "Conteúdo inválido");
        g.GravaCampo(fcTexto, "E15", "xPais", 2, 60, 0, a.xPais, "Nome do País");
        g.GravaCampo(fcTexto, "E16", "fone", 6, 14, 0, SoDigitos(a.fone), "Telefone");
        g.GravaGrupo("/enderDest");
    }

    g.IDNivel = "E01";
    // Before the 3.10 layout there is no indicator element. The value is then set in the document
    // itself, so the test below cannot be switched off by an ieIsento left there.
    if (LayoutDesde310)
        g.GravaCampo(fcTexto, "E16a", "indIEDest", 1, 1, 1,
                     IndicadorIEDestinatarioParaTexto(d.indIEDest),
                     "Indicador da IE do Destinatário");
    else
        d.indIEDest = ieContribuinte;
    // An exempt recipient gets no IE. Otherwise a filled IE is written in every version, and an
    // empty one only below 3.0, where the element is still sent. For example, "12.345-6" goes out
    // as 123456 and "ISENTO" unchanged. In model 65, an IE made only of blanks is skipped.
    if (d.indIEDest != ieIsento && (!d.IE.empty() || versao_ < 3.0)) {
        if (d.IE.empty() || d.IE == "ISENTO")
            g.GravaCampo(fcTexto, "E17", "IE", 0, 14, 1, d.IE, "Inscrição Estadual");
        else if (!(NFe->ide.mod == 65 && Apara(d.IE).empty()))
            g.GravaCampo(fcTexto, "E17", "IE", 0, 14, 1, SoDigitos(d.IE), "Inscrição Estadual");
    }
    g.GravaCampo(fcTexto, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA");
    g.GravaCampo(fcTexto, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal");
    g.GravaCampo(fcTexto, "E19", "email", 1, 60, 0, d.email, "Endereço de Email");
    g.GravaGrupo("/dest");
}

// One body serves both places, since their fields differ only in the group name and the first
// letter of the ids.
void TNFeW::GravaLocal(bool retirada) {
    const TLocal& l = retirada ? NFe->retirada : NFe->entrega;
    TGerador& g = Gerador;
    const char* grupo = retirada ? "retirada" : "entrega";
    // Builds the field id from the group letter: id("07") is F07 for pickup and G07 for delivery.
    auto id = [&](const char* numero) { return std::string(retirada ? "F" : "G") + numero; };
    int cMun = l.cMun;
    std::string xMun = l.xMun, UF = l.UF;
    // A pickup place is resolved with the issuer's country; the delivery place as held.
    if (retirada)
        DefineMunicipioUF(cMun, xMun, UF, NFe->emit.enderEmit.cPais);
    g.GravaGrupo(grupo, retirada ? "F01" : "G01");
    g.GravaCampoCNPJCPF(id("02"), id("02a"), l.CNPJouCPF, true, false);
    g.GravaCampo(fcTexto, id("02b"), "xNome", 2, 60, 0, l.xNome, "Razão Social ou Nome");
    g.GravaCampo(fcTexto, id("03"), "xLgr", 2, 60, 1, l.xLgr, "Logradouro");
    g.GravaCampo(fcTexto, id("04"), "nro", 1, 60, 1,
                 AjustaNumeroEndereco(Opcoes.AjustarTagNro, l.nro), "Número");
    g.GravaCampo(fcTexto, id("05"), "xCpl", 1, 60, 0, l.xCpl, "Complemento (Endereço)");
    g.GravaCampo(fcTexto, id("06"), "xBairro", 1, 60, 1, l.xBairro, "Bairro");
    g.GravaCampo(fcInteiro, id("07"), "cMun", 1, 7, 1, cMun, "Código do Município");
    if (!ValidaCodigoMunicipio(cMun))
        g.GravaAlerta(id("07"), "cMun", "Código do Município", "Conteúdo inválido");
    g.GravaCampo(fcTexto, id("08"), "xMun", 2, 60, 1, xMun, "Nome do Município");
    g.GravaCampo(fcTexto, id("09"), "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!ValidaSiglaUF(UF))
        g.GravaAlerta(id("09"), "UF", "Sigla da UF", "Conteúdo inválido");
    g.GravaCampo(fcInteiro, id("10"), "CEP", 8, 8, 0, l.CEP, "CEP");
    g.GravaCampo(fcInteiro, id("11"), "cPais", 2, 4, 0, l.cPais, "Código do País");
    if (l.cPais > 0 && ValidaCodigoPais(l.cPais) != 1)
        g.GravaAlerta(id("11"), "cPais", "Código do País", "Conteúdo inválido");
    g.GravaCampo(fcTexto, id("12"), "xPais", 2, 60, 0, l.xPais, "Nome do País");
    g.GravaCampo(fcTexto, id("13"), "fone", 6, 14, 0, SoDigitos(l.fone), "Telefone");
    g.GravaCampo(fcTexto, id("14"), "email", 1, 60, 0, l.email, "Endereço de Email");
    // The exempt word is written as it is. Any other value is reduced to digits and optional, so
    // an IE without digits counts as not informed.
    if (l.IE == "ISENTO")
        g.GravaCampo(fcTexto, id("15"), "IE", 0, 14, 1, l.IE, "Inscrição Estadual");
    else
        g.GravaCampo(fcTexto, id("15"), "IE", 2, 14, 0, SoDigitos(l.IE), "Inscrição Estadual");
    g.GravaGrupo(std::string("/") + grupo);
}

void TNFeW::GravaAutXML() {
    const auto& lista = NFe->autXML;
    for (const TautXMLCollectionItem& a : lista) {
        Gerador.GravaGrupo("autXML", "G50");
        Gerador.GravaCampoCNPJCPF("G51", "G52", a.CNPJouCPF, true, true);
        Gerador.GravaGrupo("/autXML");
    }
    // The count is compared with 10 after the loop, so the loop itself drops no entry.
    LimiteOcorrencias(lista.Count(), 10, "G50", "autXML", "");
}

}  // namespace zx::fiscal
