// A saved sales invoice filled into the NF-e model of the data module's component: header,
// issuer and recipient, product lines with their taxes, totals, transport, payments, billing and
// the additional texts; then signed and validated by the component.
#include "sales/gera_nfe.h"

#include "sales/campos_nota.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/formatacao.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "platform/db/statement.h"
#include "sales/nfse_arquivo.h"
#include "sales/ufuncoes_nfe.h"

#include <cmath>
#include <map>

namespace zx {
namespace geracao_nfe {

using namespace fiscal;

using campos_nota::decimal;
using campos_nota::inteiro;
using campos_nota::texto;

// "0.00" and read back: half away from zero on the value's shortest decimal form.
double arredonda_nfe(double valor) {
    // Going through text keeps the decimal a person would read: 1.005 gives 1.01, although the
    // double nearest to 1.005 lies slightly below it. apropria() and the sums in itens_nfe()
    // depend on both sides being rounded by this same function.
    return std::stod(FormataDouble(valor, 2));
}

// The result is UTF-8, which is what Qt's toStdString produces, so accented text passed straight
// through here keeps its accents.
std::string s(const QString& t) {
    return t.toStdString();
}
// The first n characters of the text without accents.
std::string corta(const QString& t, int n) {
    // Accents go first and the cut comes second, on the QString, so n counts characters of the
    // final text and the cut cannot split a UTF-8 sequence.
    return remove_acentos(t).left(n).toStdString();
}
// Returns text so that leading zeros survive, as keys, phones and registrations need; input
// without digits gives an empty string.
std::string digitos(const QString& t) {
    return extrai_somente_numeros(t).toStdString();
}
// Stops at nine digits so the result fits an int: the highest value, 999999999, is below
// 2147483647. Leading zeros are lost, so the postal code "01310-100" becomes 1310100; text without
// digits gives 0.
int numero_digitos(const QString& t) {
    return extrai_somente_numeros(t).left(9).toInt();
}

// Adapts the component's text-to-enum functions, which report success through a bool, to a plain
// expression. E is deduced from the function passed in. The flag is not handed on, so for an
// unknown code the caller gets whatever the conversion returns. The text must not be null, since
// it becomes a string_view.
template <class E>
E codigo(E (*conversao)(bool&, std::string_view), const char* valor) {
    bool ok = false;
    return conversao(ok, valor);
}

// An invalid date yields the default TDateTime instead of an encoded one, so an optional date can
// be assigned without a test at the call. The time defaults to midnight.
TDateTime data_nfe(const QDate& d, int hora = 0, int minuto = 0, int segundo = 0) {
    if (!d.isValid()) {
        return TDateTime();
    }
    return CodificaDataHora(d.year(), d.month(), d.day(), hora, minuto, segundo);
}

// The moment of issue in the state's time (the authority refuses an NFC-e whose time lags its
// receipt, and any document dated after it). An invoice dated today, by the machine's clock or
// the state's, is issued now; one dated another day keeps its day at the present time of day.
TDateTime momento_emissao(const QDate& emissao, const std::string& uf) {
    // The clock is read once and every later value derives from that reading, so the day and the
    // time cannot come from two different instants around midnight.
    const QDateTime relogio_maquina = relogio();
    const QDateTime utc = relogio_maquina.toUTC();
    // Goes through UTC, because the machine may stand in another zone than the issuing state.
    const TDateTime local =
        HoraLocalDaUF(uf, CodificaDataHora(utc.date().year(), utc.date().month(), utc.date().day(),
                                           utc.time().hour(), utc.time().minute(), utc.time().second()));
    const PartesDataHora agora = DecodificaDataHora(local);
    if (!emissao.isValid()) {
        return TDateTime();
    }
    // Both dates count as today because they can differ. With the machine at 00:30 on the 10th and
    // the state two hours behind, it is 22:30 on the 9th there: an invoice dated the 9th or the
    // 10th is issued at 22:30 on the 9th.
    if (emissao == relogio_maquina.date() || emissao == QDate(agora.ano, agora.mes, agora.dia)) {
        return local;
    }
    // Another day keeps its own date and borrows the state's time of day, not the machine's.
    return data_nfe(emissao, agora.hora, agora.minuto, agora.segundo);
}

// The document's CNPJ (18-character formatted text) or CPF (any other).
std::string cnpj_ou_cpf(const QString& documento) {
    // The choice rests on the length of the formatted text, not on the digit count, so a CNPJ has
    // to arrive with its punctuation: 14 digits plus 4 signs make 18. Padding puts back leading
    // zeros.
    const QString d = extrai_somente_numeros(documento);
    return s(documento.trimmed().size() == 18 ? completa_zeros_esquerda(d, 14) : completa_zeros_esquerda(d, 11));
}

// Runs a query of our own text with the given parameters and reads its rows.
class Consulta {
public:
    // Binds the statement to the data module's Firebird connection. The calls have an order: fill
    // the parameters, call executa(), then read a row only after proxima() has returned true.
    explicit Consulta(const char* sql) : st_(dm->Firebird, sql) {}
    // Returns a reference, so callers set a value by assigning to the result.
    db::Value& param(const char* nome) { return st_.param(nome); }
    void executa() { st_.execute(); }
    bool proxima() { return st_.next(); }
    QString texto(const char* campo) const { return st_.fieldByName(campo).asString(); }
    // Null reads as zero. pagamentos() depends on this when a SUM finds no titles and comes back
    // as one row holding null.
    double decimal(const char* campo) const {
        const db::Value& v = st_.fieldByName(campo);
        return v.isNull() ? 0.0 : v.asDouble();
    }
    int inteiro(const char* campo) const {
        const db::Value& v = st_.fieldByName(campo);
        return v.isNull() ? 0 : v.asInteger();
    }
    QDate data(const char* campo) const { return st_.fieldByName(campo).asDate(); }

private:
    db::Statement st_;
};

// The state of one generation. The caller fills the key, nfce and nfe before the first step. The
// steps then share data: ide() sets the destination that transporte() reads, and itens_nfe()
// gathers the other expenses that totais() writes.
struct Geracao {
    int empresa = 0;
    int serie = 0;
    int numero = 0;
    // Chosen from the requested model, not from the invoice row; it changes the header, the
    // recipient, the payments, the billing and the notes to the tax office.
    bool nfce = false;
    // Not owned: it points into the document held by the component's list and is valid while that
    // document stays there.
    TNFe* nfe = nullptr;
    // Working totals shared by the lines and the totals.
    double desconto = 0, frete = 0, soma_desconto = 0, soma_frete = 0, soma_outros = 0;
    // Holds an empty text too when the classification has no export unit, so a repeated NCM is not
    // queried again during the run.
    std::map<QString, QString> unidade_exportacao;  // by NCM

    // These three return the data module's shared datasets, cursor included. Moving the cursor of
    // itens() in one method changes the row that the others read.
    db::ClientDataSet& nota() { return dm->cdsnota_fiscal_venda; }
    db::ClientDataSet& itens() { return dm->cdsit_nota_venda_produto; }
    db::ClientDataSet& empresa_ds() { return dm->qryempresa; }

    void ide();
    void referenciadas();
    void emitente();
    void destinatario();
    void itens_nfe();
    // Fills the line the cursor of itens() stands on; n is the item number in the document and
    // does not select the row.
    void item(int n);
    // Reads the same current row as item(). The second argument is the fuel code, or empty for a
    // line that is not fuel.
    void icms(TICMS& c, const QString& anp);
    void totais();
    void transporte();
    void pagamentos();
    void informacoes();
    // Runs a query of the invoice's rows (parameters EMPRESA, SERIE, NUMERO).
    void executa_na_nota(Consulta& c) const {
        // The series goes in as a number here, while pagamentos() passes it as text to the queries
        // on the titles.
        c.param("EMPRESA") = empresa;
        c.param("SERIE") = serie;
        c.param("NUMERO") = numero;
        c.executa();
    }
};

void Geracao::ide() {
    TIde& i = nfe->ide;
    db::ClientDataSet& n = nota();
    i.mod = nfce ? 65 : 55;
    // Used for the presence indicator alone; the purpose itself is written at the end of the
    // method.
    const bool complementar = texto(n, "FINALIDADE_EMISSAO_NFE") == QLatin1String("Complementar");
    // An NFC-e has these three values fixed, whatever the invoice row says: final consumer, sale
    // in person and its own print layout.
    if (nfce) {
        i.indFinal = icfConsumidorFinal;
        i.indPres = ipPresencial;
        i.tpImp = tiNFCe;
    } else {
        // The tables keep such flags as text, and "2" is the value that turns one on, here and in
        // the other tests of this kind.
        i.indFinal = texto(n, "NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2") ? icfConsumidorFinal : icfNormal;
        i.indPres = complementar ? ipNaoSeAplica : ipOutros;
        i.tpImp = texto(empresa_ds(), "OPCAO_IMPRESSAO_NFE") == QLatin1String("Retrato") ? tiRetrato : tiPaisagem;
    }
    // The issuing state comes from the company record and drives the two times below and their
    // offsets.
    i.cUF = inteiro(empresa_ds(), "CODIGO_ESTADO_IBGE");
    const std::string uf = ConverteCodigoEmUF(i.cUF);
    i.dhEmi = momento_emissao(n.fieldByName("EMISSAO").asDate(), uf);
    // The exit time is written for an NF-e whose exit date is filled in. The raw text is tested
    // first, so a blank date leaves the field unset.
    if (!nfce && !texto(n, "DATA_SAIDA").trimmed().isEmpty()) {
        const QString hora = texto(n, "HORA_SAIDA");
        const QDate saida = n.fieldByName("DATA_SAIDA").asDate();
        // Four digits mean hours and minutes, with one separator between them: "14:35" gives 14
        // from position 0 and 35 from position 3. With another digit count the exit is written at
        // midnight of its day.
        if (extrai_somente_numeros(hora).size() == 4) {
            i.dhSaiEnt = data_nfe(saida, hora.mid(0, 2).toInt(), hora.mid(3, 2).toInt());
        } else {
            i.dhSaiEnt = data_nfe(saida);
        }
    }
    // The issue and exit times are the state's own time, written with the state's offset
    // whatever the machine's zone.
    if (i.dhEmi.valor != 0) {
        // A zero value stands for no date, so an offset is looked up only for a time that exists.
        // The offset is asked for that moment, since a state's offset can differ between dates.
        i.dhEmiFuso = FusoDaHoraLocalDaUF(uf, i.dhEmi);
    }
    if (i.dhSaiEnt.valor != 0) {
        i.dhSaiEntFuso = FusoDaHoraLocalDaUF(uf, i.dhSaiEnt);
    }
    // Read from the saved invoice and not drawn here. The number is part of the access key, so
    // generating the document again must find the same value.
    i.cNF = inteiro(n, "CODIGO_NUMERICO");
    i.natOp = corta(texto(n, "DESCRICAO_NATUREZA_OPERACAO_01"), 60);
    // The first digit of the operation code tells where the goods go: 5102 is inside the state,
    // 6102 goes to another state, 7101 abroad. With an empty code the character read is the
    // string's terminator, which matches neither test and ends in the last branch.
    const QChar natureza = texto(n, "NATUREZA_OPERACAO_01").trimmed().left(1).data()[0];
    if (natureza == QLatin1Char('1') || natureza == QLatin1Char('5')) {
        i.idDest = ldInterna;
    } else if (natureza == QLatin1Char('2') || natureza == QLatin1Char('6')) {
        i.idDest = ldInterestadual;
    } else {
        i.idDest = ldExterior;
    }
    const int pagamento = inteiro(n, "INDICADOR_FORMA_PAGAMENTO");
    // Only 0 and 1 have a meaning of their own; other numbers become "others".
    i.indPag = pagamento == 0 ? cpVista : pagamento == 1 ? cpPrazo : cpOutros;
    i.serie = inteiro(n, "SERIE");
    i.nNF = inteiro(n, "NUMERO");
    i.tpNF = texto(n, "NOTA_FISCAL_ENTRADA") == QLatin1String("2") ? toEntrada : toSaida;
    i.cMunFG = inteiro(empresa_ds(), "CIDADE");
    const QString forma = texto(n, "FORMA_EMISSAO_NFE");
    // The texts must match exactly, accents included. A form that matches none of the four ends as
    // teFSDA.
    i.tpEmis = forma == QLatin1String("Normal")                  ? teNormal
               : forma == QStringLiteral("Contingência FS")     ? teContingencia
               : forma == QStringLiteral("Contingência SCAN")   ? teSCAN
               : forma == QStringLiteral("Contingência DPEC")   ? teDPEC
                                                                 : teFSDA;
    // Production needs the exact text. A blank or different setting falls to the test environment,
    // so a document is not issued for real by omission.
    i.tpAmb = texto(empresa_ds(), "AMBIENTE_NFE") == QStringLiteral("Produção") ? taProducao : taHomologacao;
    // The saved text becomes the purpose number and then text again, because the component's
    // conversion takes the code as text. The temporary byte array lives until the end of the
    // statement, which is long enough for the call.
    i.finNFe = codigo(FinalidadeEmissaoDoTexto,
                      QByteArray::number(converte_finalidade_nfe(texto(n, "FINALIDADE_EMISSAO_NFE"))).constData());
    i.procEmi = meAplicativoContribuinte;
    i.verProc = "4.00.00";
}

void Geracao::referenciadas() {
    // The header holds one model for all the referenced documents, so every row of the list is
    // read by the same branch.
    const QString modelo = texto(nota(), "MODELO_NOTA_REFERENCIADA").trimmed();
    if (modelo.isEmpty()) {
        return;
    }
    db::ClientDataSet& r = dm->cdsit_nota_venda_referenciada;
    for (r.first(); !r.eof(); r.next()) {
        TNFrefCollectionItem& item = nfe->ide.NFref.Adiciona();
        // Year and month of issue in two digits each: a document of May 2024 gives "2405".
        const auto aamm = [&] { return s(r.fieldByName("EMISSAO").asDate().toString(QStringLiteral("yyMM"))); };
        if (modelo == QLatin1String("55")) {
            // Keeping the digits removes the letters that stand before the key in an XML
            // identifier.
            item.refNFe = digitos(texto(r, "IDENTIFICACAO_ARQUIVO_XML"));
        } else if (modelo == QLatin1String("57")) {
            item.refCTe = digitos(texto(r, "IDENTIFICACAO_ARQUIVO_XML"));
        } else if (modelo == QLatin1String("2D")) {
            item.refECF.mod = mec2D;
            item.refECF.nCOO = s(texto(r, "NUMERO_CUPOM_FISCAL"));
            // Finds the cash register that printed the coupon. The referenced row has the
            // printer's number, the coupon and its counter, but the reference has to name the
            // register.
            Consulta caixa(
                "SELECT C.CAIXA FROM MOV_CUPOM_FISCAL C WHERE C.EMPRESA = :EMPRESA AND C.NUMERO = :NUMERO "
                "AND C.NUMERO_CUPOM_FISCAL = :CUPOM AND C.NUMERO_CONTADOR_CUPOM_FISCAL = :CONTADOR");
            caixa.param("EMPRESA") = empresa_atual;
            caixa.param("NUMERO") = inteiro(r, "NUMERO_ECF");
            caixa.param("CUPOM") = inteiro(r, "NUMERO_CUPOM_FISCAL");
            caixa.param("CONTADOR") = inteiro(r, "NUMERO_CONTADOR_CUPOM_FISCAL");
            caixa.executa();
            const QString ecf = caixa.proxima() ? caixa.texto("CAIXA").trimmed() : QString();
            // No matching coupon, or a blank register, is written as "001".
            item.refECF.nECF = ecf.isEmpty() ? "001" : s(ecf);
        } else if (modelo == QLatin1String("04")) {
            TRefNFP& p = item.refNFP;
            p.cUF = inteiro(r, "CODIGO_ESTADO_IBGE");
            p.AAMM = aamm();
            const QString documento = texto(r, "CNPJ_CPF").trimmed();
            // A rural producer may be a company or a person, so the length of the formatted
            // document decides: 18 characters for a CNPJ, 14 for a CPF. Another length leaves the
            // field unset.
            if (documento.size() == 18) {
                p.CNPJouCPF = s(completa_zeros_esquerda(extrai_somente_numeros(documento), 14));
            } else if (documento.size() == 14) {
                p.CNPJouCPF = s(completa_zeros_esquerda(extrai_somente_numeros(documento), 11));
            }
            const QString ie = texto(r, "INSCRICAO_ESTADUAL").trimmed().toUpper();
            // The comparison runs on upper-case text, so "isento" and "Isenta" are recognised too.
            // A missing registration is also written as ISENTO.
            p.IE = ie.isEmpty() || ie == QLatin1String("ISENTA") || ie == QLatin1String("ISENTO") ? "ISENTO" : digitos(ie);
            p.mod = "04";
            p.serie = inteiro(r, "SERIE_NOTA_FISCAL");
            p.nNF = inteiro(r, "NUMERO_NOTA_FISCAL");
        } else if (modelo == QLatin1String("01")) {
            TRefNF& p = item.refNF;
            p.cUF = inteiro(r, "CODIGO_ESTADO_IBGE");
            p.AAMM = aamm();
            // Model 01 takes a CNPJ field of its own, so the number is padded to 14 digits without
            // looking at its length.
            p.CNPJ = s(completa_zeros_esquerda(extrai_somente_numeros(texto(r, "CNPJ_CPF")), 14));
            p.mod = 1;
            p.serie = inteiro(r, "SERIE_NOTA_FISCAL");
            p.nNF = inteiro(r, "NUMERO_NOTA_FISCAL");
        }
    }
}

void Geracao::emitente() {
    db::ClientDataSet& e = empresa_ds();
    TEmit& m = nfe->emit;
    // The regime is read from the invoice, not from the company record. icms() tests the same
    // field, which keeps the issuer's regime code and the kind of tax code on the lines in
    // agreement.
    switch (inteiro(nota(), "REGIME_TRIBUTARIO")) {
        case 1:
            m.CRT = rtSimplesNacional;
            break;
        case 2:
            m.CRT = rtSimplesExcessoSublimite;
            break;
        case 3:
            m.CRT = rtRegimeNormal;
            break;
        default:
            break;
    }
    // The issuer is written as a CNPJ: 14 digits with leading zeros put back.
    m.CNPJouCPF = s(completa_zeros_esquerda(extrai_somente_numeros(texto(e, "CNPJ_CPF")), 14));
    m.xNome = corta(texto(e, "NOME"), 60);
    m.xFant = corta(texto(e, "FANTASIA"), 60);
    TenderEmit& a = m.enderEmit;
    a.xLgr = corta(texto(e, "ENDERECO"), 60);
    a.nro = s(remove_acentos(texto(e, "NUMERO")));
    a.xCpl.clear();
    a.xBairro = corta(texto(e, "BAIRRO"), 60);
    a.cMun = inteiro(e, "CIDADE");
    a.xMun = corta(texto(e, "NOME_CIDADE"), 60);
    a.UF = corta(texto(e, "ESTADO"), 2);
    a.CEP = numero_digitos(texto(e, "CEP"));
    a.cPais = inteiro(e, "PAIS");
    a.xPais = corta(texto(e, "NOME_PAIS"), 60);
    a.fone = digitos(texto(e, "FONE_01"));
    // The registration as tax substitute comes from the invoice and is set only if it has digits,
    // so most of the issuer block comes from the company and this one field does not.
    const std::string iest = digitos(texto(nota(), "INSCRICAO_ESTADUAL_ST"));
    if (!iest.empty()) {
        m.IEST = iest;
    }
    m.IE = digitos(texto(e, "INSCRICAO_ESTADUAL"));
}

void Geracao::destinatario() {
    db::ClientDataSet& n = nota();
    TDest& d = nfe->dest;
    TenderDest& a = d.enderDest;
    // The customer's code goes before the name and counts in the limit: "1234 - " takes 7 of the
    // 60 characters and leaves 53 for the name.
    d.xNome = corta(texto(n, "CLIENTE") + QStringLiteral(" - ") + texto(n, "NOME_CLIENTE"), 60);
    a.xLgr = corta(texto(n, "ENDERECO_CLIENTE"), 60);
    a.nro = s(remove_acentos(texto(n, "NUMERO_ENDERECO_CLIENTE")));
    a.xBairro = corta(texto(n, "BAIRRO_CLIENTE"), 60);
    a.cPais = inteiro(n, "PAIS_CLIENTE");
    a.xPais = corta(texto(n, "NOME_PAIS_CLIENTE"), 60);
    // Any country code other than 1058 is treated as abroad. Such a customer is identified by a
    // foreign document and gets the fixed city, state and postal code used for foreign addresses.
    if (inteiro(n, "PAIS_CLIENTE") != 1058) {
        d.indIEDest = ieNaoContribuinte;
        d.idEstrangeiro = s(texto(n, "DOCUMENTO_ESTRANGEIRO"));
        a.xCpl.clear();
        a.cMun = 9999999;
        a.xMun = kMunicipioExterior;
        a.UF = kUFExterior;
        a.CEP = 0;
        a.fone.clear();
        // Leaves before the customer lookup, the state registration, the e-mail and the delivery
        // address, so none of these is written for a foreign customer.
        return;
    }
    d.CNPJouCPF = cnpj_ou_cpf(texto(n, "CNPJ_CPF_CLIENTE"));
    a.xCpl = s(remove_acentos(texto(n, "COMPLEMENTO")));
    a.cMun = inteiro(n, "CIDADE_CLIENTE");
    a.xMun = corta(texto(n, "NOME_CIDADE_CLIENTE"), 60);
    a.UF = corta(texto(n, "ESTADO_CLIENTE"), 2);
    a.CEP = numero_digitos(texto(n, "CEP_CLIENTE"));
    // The customer's registered e-mail and mobile.
    Consulta pessoa("SELECT P.EMAIL, P.CELULAR FROM CAD_PESSOA P WHERE P.CADASTRO = :CADASTRO");
    pessoa.param("CADASTRO") = inteiro(n, "CLIENTE");
    pessoa.executa();
    // Both columns may be read only after a row was found, so this flag guards the e-mail here and
    // the mobile below.
    const bool tem_pessoa = pessoa.proxima();
    const QString email = tem_pessoa ? pessoa.texto("EMAIL") : QString();
    a.fone = digitos(texto(n, "FONE_01_CLIENTE"));
    // The mobile is a fallback for when the invoice's phone holds no digits at all.
    if (a.fone.empty() && tem_pessoa) {
        a.fone = digitos(pessoa.texto("CELULAR"));
    }
    const QString tipo_ie = texto(n, "TIPO_IE");
    // Tested before the customer's own registration type: on an NFC-e the buyer goes as a
    // non-contributor even if registered as a contributor.
    if (nfce) {
        d.indIEDest = ieNaoContribuinte;
    } else if (tipo_ie == QLatin1String("CONTRIBUINTE")) {
        d.indIEDest = ieContribuinte;
        // The registration number is sent for contributors alone; the other branches send just the
        // indicator.
        d.IE = digitos(texto(n, "IE_RG_CLIENTE"));
    } else if (tipo_ie == QLatin1String("ISENTO")) {
        d.indIEDest = ieIsento;
    } else {
        d.indIEDest = ieNaoContribuinte;
    }
    if (!email.trimmed().isEmpty()) {
        // The address is cut to 60 characters without removing accents, unlike the names.
        d.email = s(email.left(60));
    }

    // The delivery block exists only if a delivery address was typed; an empty one ends the method
    // with the block untouched.
    if (texto(n, "ENDERECO_ENTREGA_CLIENTE").trimmed().isEmpty()) {
        return;
    }
    TEntrega& e = nfe->entrega;
    const QString documento = texto(n, "CNPJ_CPF_LOCAL_ENTREGA_CLIENTE");
    e.CNPJouCPF = cnpj_ou_cpf(documento);
    // A registration goes with a CNPJ only. A person's document, or the exact word ISENTO, leaves
    // it unset.
    if (documento.trimmed().size() == 18 && texto(n, "IE_LOCAL_ENTREGA_CLIENTE") != QLatin1String("ISENTO")) {
        e.IE = corta(texto(n, "IE_LOCAL_ENTREGA_CLIENTE"), 14);
    }
    e.xNome = corta(texto(n, "NOME_LOCAL_ENTREGA"), 60);
    e.xLgr = corta(texto(n, "ENDERECO_ENTREGA_CLIENTE"), 60);
    e.nro = s(texto(n, "NUMERO_END_ENTREGA_CLIENTE"));
    e.xCpl.clear();
    e.xBairro = corta(texto(n, "BAIRRO_ENTREGA_CLIENTE"), 60);
    e.CEP = numero_digitos(texto(n, "CEP_ENTREGA_CLIENTE"));
    e.cMun = inteiro(n, "CIDADE_ENTREGA_CLIENTE");
    e.xMun = corta(texto(n, "NOME_CIDADE_ENTREGA_CLIENTE"), 60);
    e.UF = corta(texto(n, "ESTADO_ENTREGA_CLIENTE"), 2);
    // The delivery address has no country of its own in the invoice, so the customer's is used.
    e.cPais = inteiro(n, "PAIS_CLIENTE");
    e.xPais = corta(texto(n, "NOME_PAIS_CLIENTE"), 60);
    e.fone = s(texto(n, "FONE_LOCAL_ENTREGA").left(14));
}

// The line's description as the company's complement settings ask.
QString descricao_item(db::ClientDataSet& e, db::ClientDataSet& it, const QString& cor) {
    const QString descricao = texto(it, "DESCRICAO_PRODUTO");
    // Without the company's complement setting the plain description is used and the other
    // settings do not matter.
    if (texto(e, "LISTAR_COMPLEMENTO_PRODUTO_NFE") != QLatin1String("2")) {
        return descricao;
    }
    const QString tipo = texto(e, "TIPO_COMPLEMENTO_PRODUTO_NFE");
    const QString tipo_barras = texto(e, "TIPO_CODIGO_BARRAS");
    const QString referencia = texto(it, "REFERENCIA");
    const QString barra = texto(it, "CODIGO_BARRA");
    const QString sep = QStringLiteral(" - ");
    if (tipo == QStringLiteral("Referência do Produto")) {
        // Where the company buys and sells by reference, the prefix is the reference, then the
        // barcode if there is no reference, then nothing.
        if (texto(e, "USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
            if (!referencia.trimmed().isEmpty()) {
                return referencia + sep + descricao;
            }
            return barra.trimmed().isEmpty() ? descricao : barra + sep + descricao;
        }
        // Otherwise the reference is used only with grid barcodes.
        return tipo_barras == QLatin1String("Grade") && !referencia.trimmed().isEmpty() ? referencia + sep + descricao
                                                                                       : descricao;
    }
    if (tipo == QStringLiteral("Código de Barra")) {
        const bool usa = tipo_barras == QLatin1String("Simples") || tipo_barras == QLatin1String("Grade");
        return usa && !barra.trimmed().isEmpty() ? barra + sep + descricao : descricao;
    }
    if (tipo == QStringLiteral("Tamanho / Cor do Produto")) {
        const QString tamanho = texto(it, "TAMANHO");
        // One of the two is enough to add the complement. A shirt of size M in blue reads "CAMISA
        // - M - AZUL"; with both blank the plain description is returned below.
        if (tipo_barras == QLatin1String("Grade") && (!tamanho.trimmed().isEmpty() || !cor.trimmed().isEmpty())) {
            return descricao + sep + tamanho + sep + cor;
        }
    }
    return descricao;
}

// A surplus of the lines over the header is taken off the first lines; a shortfall is added to
// the first line that carries a value.
Currency apropria(double valor_linha, double cabecalho, double& soma) {
    // soma must arrive as the rounded total of all the lines and is changed by each call, so call
    // this once per line, in order, for a given amount. A line without a value returns zero and
    // leaves soma alone.
    if (valor_linha <= 0) {
        return Currency();
    }
    const double d = arredonda_nfe(valor_linha);
    if (d <= arredonda_nfe(soma - cabecalho) + 1e-9) {
        soma = arredonda_nfe(soma - d);
        return Currency();
    }
    // The line takes the whole remaining difference, of either sign. Header 10.00 with three lines
    // of 3.34 sums 10.02, so the first becomes 3.32; with three lines of 3.33 it becomes 3.34.
    const double v = arredonda_nfe(d + (cabecalho - soma));
    // From here on the sum equals the header, so the following lines keep their own rounded value.
    soma = cabecalho;
    return Currency(v);
}

// Two passes are needed: apropria() must know the full sum of the lines before the first one is
// written. Each value is rounded before adding, because the document carries rounded values and
// these are what must match the header.
void Geracao::itens_nfe() {
    db::ClientDataSet& it = itens();
    desconto = arredonda_nfe(decimal(nota(), "VALOR_DESCONTO"));
    frete = arredonda_nfe(decimal(nota(), "VALOR_FRETE"));
    // Cleared here because item() and apropria() go on changing these fields while the lines are
    // written.
    soma_desconto = soma_frete = soma_outros = 0;
    for (it.first(); !it.eof(); it.next()) {
        soma_desconto += arredonda_nfe(decimal(it, "VALOR_DESCONTO_RATEADO"));
        soma_frete += arredonda_nfe(decimal(it, "VALOR_FRETE_RATEADO"));
    }
    // Rounding the sums again removes the tiny errors left by adding doubles, which would
    // otherwise look like a difference to share out.
    soma_desconto = arredonda_nfe(soma_desconto);
    soma_frete = arredonda_nfe(soma_frete);
    int contador = 1;
    // item() reads the current row, so nothing called from it may move this cursor, or lines would
    // be skipped or repeated.
    for (it.first(); !it.eof(); it.next()) {
        item(contador++);
    }
}

void Geracao::item(int n) {
    db::ClientDataSet& it = itens();
    db::ClientDataSet& e = empresa_ds();
    db::ClientDataSet& cab = nota();
    const QString tipo_barras = texto(e, "TIPO_CODIGO_BARRAS");
    const double conversao = decimal(it, "CONVERSAO");
    // A factor of zero or less means none was given, and a factor of 1 changes nothing; both leave
    // the line in the product's own unit.
    const bool converte = conversao > 0 && std::abs(conversao - 1) > 1e-9;

    // The product row, read only for what the line itself does not hold.
    QString cor;
    double glp = 0, gnn = 0, gni = 0;
    const QString anp = extrai_somente_numeros(texto(it, "CODIGO_ANP").trimmed());
    // Blank and "0" both mean that the product is not a fuel.
    const bool combustivel = !anp.isEmpty() && anp != QLatin1String("0");
    const bool pede_cor = texto(e, "TIPO_COMPLEMENTO_PRODUTO_NFE") == QStringLiteral("Tamanho / Cor do Produto");
    QString barra_produto;
    const bool usa_barras = tipo_barras == QLatin1String("Grade") || tipo_barras == QLatin1String("Simples");
    // The line's own barcode counts only when the company does not work by reference and the check
    // digit is right.
    const bool barra_linha = texto(e, "USA_REFERENCIA_COMPRA_VENDA") != QLatin1String("2") &&
                             valida_digito_codigo_barra(texto(it, "CODIGO_BARRA"));
    // The product's first registered barcode is looked up only when the line's cannot be used,
    // which saves a query per line in the usual case.
    if (usa_barras && !barra_linha) {
        Consulta b(
            "SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = :EMPRESA "
            "AND B.PRODUTO = :PRODUTO ORDER BY B.SEQ");
        b.param("EMPRESA") = inteiro(it, "EMPRESA");
        b.param("PRODUTO") = inteiro(it, "PRODUTO");
        b.executa();
        if (b.proxima()) {
            barra_produto = b.texto("CODIGO_BARRA").trimmed();
        }
    }
    // The product row is needed only for the fuel shares or for the colour in the description.
    if (combustivel || pede_cor) {
        Consulta p(
            "SELECT P.COR_PRODUTO, P.COMBUSTIVEL_PERCENTUAL_GLP, P.COMBUSTIVEL_PERCENTUAL_GNN, "
            "P.COMBUSTIVEL_PERCENTUAL_GNI FROM CAD_PRODUTO P WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
        p.param("EMPRESA") = inteiro(it, "EMPRESA");
        p.param("CADASTRO") = inteiro(it, "PRODUTO");
        p.executa();
        if (p.proxima()) {
            cor = p.texto("COR_PRODUTO");
            glp = p.decimal("COMBUSTIVEL_PERCENTUAL_GLP");
            gnn = p.decimal("COMBUSTIVEL_PERCENTUAL_GNN");
            gni = p.decimal("COMBUSTIVEL_PERCENTUAL_GNI");
        }
    }
    // If the dataset has a colour column its value replaces the product's, even when blank; the
    // test is there because the column may not exist.
    if (it.findField("COR")) {
        cor = texto(it, "COR");
    }

    // 1. GTIN.
    QString gtin;
    if (usa_barras) {
        if (barra_linha) {
            gtin = texto(it, "CODIGO_BARRA").trimmed();
        } else if (!barra_produto.isEmpty() && valida_digito_codigo_barra(barra_produto)) {
            gtin = barra_produto;
        }
    }
    // The barcode of the tax unit differs from the sales one only when the line is converted; in
    // other cases both fields carry the same code.
    QString gtin_trib = converte && !texto(it, "CODIGO_BARRA_TRIBUTAVEL").trimmed().isEmpty()
                            ? texto(it, "CODIGO_BARRA_TRIBUTAVEL").trimmed()
                            : gtin;
    // Codes that start with 1 or 2 are not sent as a GTIN. Both fields are replaced together, even
    // if the tax unit had a barcode of its own. "SEM GTIN" is the text the NF-e layout expects for
    // a product without one.
    if (gtin.isEmpty() || gtin.startsWith(QLatin1Char('1')) || gtin.startsWith(QLatin1Char('2'))) {
        gtin = gtin_trib = QStringLiteral("SEM GTIN");
    }

    TDetCollectionItem& det = nfe->det.Adiciona();
    TProd& p = det.prod;
    p.nItem = n;
    const QString referencia = texto(it, "REFERENCIA").trimmed();
    // The reference replaces the product code only if the company asks for it and the line has
    // one, so the code does not go blank for that reason.
    p.cProd = s(texto(e, "UTILIZA_REF_ITEM_NFE") == QLatin1String("2") && !referencia.isEmpty()
                    ? texto(it, "REFERENCIA")
                    : texto(it, "PRODUTO"));
    // Must come after the colour has been settled above, since the description may include it.
    p.xProd = corta(descricao_item(e, it, cor), 120);
    p.cEAN = s(gtin);
    const double quantidade = decimal(it, "QUANTIDADE");
    const double total = decimal(it, "TOTAL");
    if (converte) {
        p.uCom = corta(texto(it, "UNIDADE_CONVERSAO"), 6);
        // The quantity sold is turned into the conversion unit: 24 pieces with a factor of 12 give
        // 2.
        const Currency q(quantidade / conversao);
        p.qCom = q;
        // The price is the total divided by the quantity as stored in Currency, not by the raw
        // quotient, so that quantity times price leads back to the total: 120.00 over 2 is 60.00.
        // A quantity of zero gives price 0 instead of a division by zero.
        p.vUnCom = q.ParaDouble() > 0 ? total / q.ParaDouble() : 0;
    } else {
        p.uCom = corta(texto(it, "UNIDADE_PRODUTO"), 6);
        p.qCom = Currency(quantidade);
        p.vUnCom = quantidade > 0 ? total / quantidade : 0;
    }
    p.vProd = Currency(total);
    // Four digits without punctuation: "5.102" becomes "5102". The first digit is used again below
    // to recognise an import.
    const QString cfop = extrai_somente_numeros(texto(it, "NATUREZA_OPERACAO")).left(4);
    p.AtribuiCFOP(s(cfop));

    // 8. Tax unit: an export remittance uses the NCM's export unit.
    const QString ncm = texto(it, "CLASSIFICACAO_FISCAL");
    // Looks in the run's cache first and queries the classification once for each different NCM.
    auto achada = unidade_exportacao.find(ncm);
    if (achada == unidade_exportacao.end()) {
        Consulta c("SELECT C.UNIDADE_MEDIDA_EXPORTACAO FROM CAD_CLASSIFICACAO_FISCAL C WHERE C.CADASTRO = :CADASTRO");
        c.param("CADASTRO") = ncm;
        c.executa();
        achada = unidade_exportacao.emplace(ncm, c.proxima() ? c.texto("UNIDADE_MEDIDA_EXPORTACAO") : QString()).first;
    }
    const QString unidade_exp = achada->second.trimmed();
    // Needs the operation's query to be open already; gera_xml_nota_fiscal_eletronica opens it
    // before any line is written.
    if (!unidade_exp.isEmpty() && texto(dm->qrynatureza_operacao, "CFOP_REMESSA_EXPORTACAO") == QLatin1String("2")) {
        p.uTrib = s(remove_acentos(unidade_exp));
        const double peso = decimal(it, "PESO_BRUTO");
        // Pieces exported by the kilo are taxed by gross weight. Ten pieces at 50.00 that weigh 25
        // kg give 25 units at 500.00 / 25 = 20.00. The weight test also prevents a division by
        // zero.
        if (texto(it, "UNIDADE_PRODUTO").trimmed() == QLatin1String("PC") && unidade_exp == QLatin1String("KG") &&
            peso > 0) {
            p.qTrib = Currency(peso);
            p.vUnTrib = decimal(it, "VALOR") * quantidade / peso;
        } else {
            // For other pairs of units the quantity and price pass unchanged under the export
            // unit.
            p.qTrib = Currency(quantidade);
            p.vUnTrib = decimal(it, "VALOR");
        }
    } else {
        p.uTrib = corta(texto(it, "UNIDADE_PRODUTO"), 6);
        p.qTrib = Currency(quantidade);
        // The tax unit stays the product's own even when the sale is converted: the 24 pieces
        // worth 120.00 appear here as 24 at 5.00, beside 2 at 60.00 on the commercial side.
        p.vUnTrib = quantidade > 0 ? total / quantidade : 0;
    }
    p.cEANTrib = s(gtin_trib);

    // These two calls change the running sums, so they must happen once per line and in line
    // order.
    p.vDesc = apropria(decimal(it, "VALOR_DESCONTO_RATEADO"), desconto, soma_desconto);
    p.vFrete = apropria(decimal(it, "VALOR_FRETE_RATEADO"), frete, soma_frete);
    // Insurance is rounded line by line and is not adjusted to the header, unlike discount and
    // freight.
    if (decimal(it, "VALOR_SEGURO_RATEADO") > 0) {
        p.vSeg = Currency(arredonda_nfe(decimal(it, "VALOR_SEGURO_RATEADO")));
    }
    if (decimal(it, "VALOR_DESPESA_RATEADO") > 0) {
        const double outros = arredonda_nfe(decimal(it, "VALOR_DESPESA_RATEADO"));
        p.vOutro = Currency(outros);
        // Adds up exactly what was written on the lines; totais() uses this sum, so the total
        // matches the items to the cent.
        soma_outros += outros;
    }
    if (!texto(it, "COMPLEMENTO").trimmed().isEmpty()) {
        det.infAdProd = s(texto(it, "COMPLEMENTO"));
    }
    if (inteiro(it, "NUMERO_PEDIDO_IMPORTADO") > 0) {
        Consulta ped(
            "SELECT P.ID_PEDIDO_SITE, P.NUMERO_ORDEM_COMPRA FROM MOV_PEDIDO_VENDA P WHERE P.EMPRESA = :EMPRESA "
            "AND P.NUMERO = :NUMERO");
        ped.param("EMPRESA") = empresa_atual;
        ped.param("NUMERO") = inteiro(it, "NUMERO_PEDIDO_IMPORTADO");
        ped.executa();
        if (ped.proxima()) {
            const QString site = ped.texto("ID_PEDIDO_SITE").trimmed();
            const QString ordem = ped.texto("NUMERO_ORDEM_COMPRA").trimmed();
            if (!site.isEmpty() || !ordem.isEmpty()) {
                // The web shop's order id has priority over the purchase order number. The item
                // number is written together with one of them and not alone.
                p.xPed = s(site.isEmpty() ? ordem : site);
                p.nItemPed = s(texto(it, "SEQ_PEDIDO_IMPORTADO"));
            }
        }
    }
    if (!ncm.trimmed().isEmpty()) {
        p.NCM = digitos(ncm);
    }
    if (!texto(it, "CEST").trimmed().isEmpty()) {
        p.CEST = digitos(texto(it, "CEST"));
    }
    if (!texto(it, "CODIGO_EXCECAO_NCM").trimmed().isEmpty()) {
        p.EXTIPI = s(texto(it, "CODIGO_EXCECAO_NCM").trimmed());
    }
    // Every line takes part in the invoice total.
    p.indTot = ctSoma;

    if (combustivel) {
        TComb& c = p.comb;
        c.cProdANP = anp.toInt();
        // Starts from the finished description, so accents are already gone, and then applies the
        // shorter limit of 95 characters.
        c.descANP = s(QString::fromStdString(p.xProd).left(95));
        c.UFcons = "SC";
        // The gas percentages belong to this product code only; other fuels carry the code, the
        // description and the state.
        if (anp == QLatin1String("210203001")) {
            c.pGLP = Currency(static_cast<int>(glp));
            c.pGNn = Currency(static_cast<int>(gnn));
            c.pGNi = Currency(static_cast<int>(gni));
            if (c.pGLP > Currency()) {
                // Uses the tax unit price set above, so this block must stay after the tax unit.
                c.vPart = Currency(p.vUnTrib);
            }
        }
    }

    // An operation code that starts with 3 is an entry from abroad; the flag opens the import
    // declaration here and the import tax further down.
    const bool importacao = cfop.startsWith(QLatin1Char('3'));
    if (importacao) {
        TDICollectionItem& di = p.DI.Adiciona();
        di.nDI = corta(texto(cab, "NUMERO_DOCUMENTO_IMPORTACAO"), 10);
        di.dDI = data_nfe(cab.fieldByName("DATA_REGISTRO_IMPORTACAO").asDate());
        di.xLocDesemb = corta(texto(cab, "LOCAL_DESEMBARACO_IMPORTACAO"), 60);
        di.UFDesemb = corta(texto(cab, "UF_DESEMBARACO_IMPORTACAO"), 2);
        di.dDesemb = data_nfe(cab.fieldByName("DATA_DESEMBARACO_IMPORTACAO").asDate());
        // The invoice's customer is the foreign supplier, and its code serves both as exporter and
        // as manufacturer.
        di.cExportador = s(texto(cab, "CLIENTE"));
        TAdiCollectionItem& adi = di.adi.Adiciona();
        adi.nAdicao = inteiro(it, "NUMERO_ADICAO_IMPORTACAO");
        adi.nSeqAdic = inteiro(it, "SEQ_ADICAO_IMPORTACAO");
        adi.cFabricante = s(texto(cab, "CLIENTE"));
        adi.vDescDI = Currency();
    }

    TImposto& imp = det.imposto;
    if (texto(cab, "NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2")) {
        const double aprox = decimal(it, "VALOR_IMPOSTO_NACIONAL") + decimal(it, "VALOR_IMPOSTO_IMPORTACAO") +
                             decimal(it, "VALOR_IMPOSTO_ESTADUAL") + decimal(it, "VALOR_IMPOSTO_MUNICIPAL");
        // The approximate tax is written when at least one of the four parts is positive; if none
        // is, the field stays unset instead of showing zero.
        if (decimal(it, "VALOR_IMPOSTO_NACIONAL") > 0 || decimal(it, "VALOR_IMPOSTO_IMPORTACAO") > 0 ||
            decimal(it, "VALOR_IMPOSTO_ESTADUAL") > 0 || decimal(it, "VALOR_IMPOSTO_MUNICIPAL") > 0) {
            imp.vTotTrib = Currency(aprox);
        }
    }
    // An empty code goes in for lines that are not fuel, so that a stored "0" does not lead icms()
    // to the fuel form of code 60.
    icms(imp.ICMS, combustivel ? anp : QString());

    // The tax shared between two states applies to a final consumer who is not a contributor and
    // lives in another state, and needs a positive share on the line.
    if (texto(cab, "NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2") &&
        texto(cab, "ESTADO_CLIENTE") != texto(e, "ESTADO") && decimal(it, "PERCENTUAL_PARTILHA") > 0 &&
        texto(cab, "TIPO_IE") == QStringLiteral("NÃO CONTRIBUINTE")) {
        TICMSUFDest& u = imp.ICMSUFDest;
        u.vBCUFDest = Currency(decimal(it, "BASE_ICMS_DESTINO"));
        // The poverty fund has a base only when it has a rate, although both taxes start from the
        // same stored base.
        u.vBCFCPUFDest = decimal(it, "ALIQUOTA_FCP_DESTINO") > 0 ? Currency(decimal(it, "BASE_ICMS_DESTINO")) : Currency();
        u.pFCPUFDest = Currency(decimal(it, "ALIQUOTA_FCP_DESTINO"));
        u.pICMSUFDest = Currency(decimal(it, "ALIQUOTA_ICMS_DESTINO"));
        u.pICMSInter = Currency(decimal(it, "ALIQUOTA_INTERESTADUAL"));
        u.pICMSInterPart = Currency(decimal(it, "PERCENTUAL_PARTILHA"));
        u.vFCPUFDest = Currency(decimal(it, "VALOR_FCP_DESTINO"));
        u.vICMSUFDest = Currency(decimal(it, "VALOR_ICMS_INTER_DESTINO"));
        u.vICMSUFRemet = Currency(decimal(it, "VALOR_ICMS_INTER_ORIGEM"));
    }

    const QString tributo_ipi = texto(it, "TRIBUTO_IPI").trimmed();
    // Without a rate, a tax code and an NCM the whole IPI group is left out, including its framing
    // code.
    if (decimal(it, "ALIQUOTA_IPI") > 0 && !tributo_ipi.isEmpty() && !ncm.trimmed().isEmpty()) {
        TIPI& ipi = imp.IPI;
        static const QStringList tributados = {"00", "49", "50", "99"};
        static const QStringList isentos = {"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"};
        if (tributados.contains(tributo_ipi)) {
            ipi.CST = codigo(TextoParaCSTIPI, tributo_ipi.toLatin1().constData());
            ipi.vBC = Currency(decimal(it, "BASE_IPI"));
            ipi.pIPI = Currency(decimal(it, "ALIQUOTA_IPI"));
            ipi.vIPI = Currency(decimal(it, "VALOR_IPI"));
        } else if (isentos.contains(tributo_ipi)) {
            ipi.CST = codigo(TextoParaCSTIPI, tributo_ipi.toLatin1().constData());
        }
        if (!texto(it, "CENQ").trimmed().isEmpty()) {
            ipi.cEnq = s(texto(it, "CENQ").trimmed());
        }
    }
    if (importacao) {
        imp.II.vBC = Currency(decimal(it, "BASE_CALCULO_IMPORTACAO"));
        imp.II.vDespAdu = Currency(decimal(it, "VALOR_DESPESA_ADUANEIRA"));
        imp.II.vII = Currency(decimal(it, "VALOR_IMPORTACAO"));
        imp.II.vIOF = Currency(decimal(it, "VALOR_OPERACAO_FINANCEIRA"));
    }
    // A line without a PIS rate leaves the group as the model created it; COFINS below follows the
    // same rule.
    if (decimal(it, "ALIQUOTA_PIS") > 0) {
        imp.PIS.CST = codigo(TextoParaCSTPIS, texto(it, "TRIBUTO_PIS").trimmed().toLatin1().constData());
        imp.PIS.vBC = Currency(decimal(it, "BASE_PIS"));
        imp.PIS.pPIS = Currency(decimal(it, "ALIQUOTA_PIS"));
        imp.PIS.vPIS = Currency(decimal(it, "VALOR_PIS"));
    }
    if (decimal(it, "ALIQUOTA_COFINS") > 0) {
        imp.COFINS.CST = codigo(TextoParaCSTCOFINS, texto(it, "TRIBUTO_COFINS").trimmed().toLatin1().constData());
        imp.COFINS.vBC = Currency(decimal(it, "BASE_COFINS"));
        imp.COFINS.pCOFINS = Currency(decimal(it, "ALIQUOTA_COFINS"));
        imp.COFINS.vCOFINS = Currency(decimal(it, "VALOR_COFINS"));
    }
}

void Geracao::icms(TICMS& c, const QString& anp) {
    db::ClientDataSet& it = itens();
    const QString tributo = texto(it, "TRIBUTO_ICMS");
    // The stored code has three characters, origin first and tax situation after: "160" is origin
    // 1 with code 60. An empty text gives a null character, which ends as orig8.
    const QChar origem = tributo.left(1).data()[0];
    c.orig = origem >= QLatin1Char('0') && origem <= QLatin1Char('7')
                 ? static_cast<TdfeOrigemProduto>(origem.unicode() - '0')
                 : orig8;
    // The helpers below capture the group and the row by reference, so they write what the current
    // line holds at the moment they are called.
    const auto st = [&] {
        c.modBCST = mbstMargemValorAgregado;
        c.pMVAST = Currency(decimal(it, "MVA_SUBST_TRIBUTARIA"));
        c.pRedBCST = Currency(decimal(it, "REDUCAO_SUBST_TRIBUTARIA"));
        c.vBCST = Currency(decimal(it, "BASE_SUBST_TRIBUTARIA"));
        c.pICMSST = Currency(decimal(it, "ALIQUOTA_SUBST_TRIBUTARIA"));
        c.vICMSST = Currency(decimal(it, "VALOR_SUBST_TRIBUTARIA"));
    };
    const auto proprio = [&] {
        c.vBC = Currency(decimal(it, "BASE_ICMS"));
        c.pICMS = Currency(decimal(it, "ALIQUOTA_ICMS"));
        c.vICMS = Currency(decimal(it, "VALOR_ICMS"));
    };
    // Without a base the rate and the value are zeroed as well, so a stored rate does not appear
    // beside an empty base.
    const auto proprio_se_base = [&] {
        if (decimal(it, "BASE_ICMS") > 0) {
            proprio();
        } else {
            c.vBC = c.pICMS = c.vICMS = Currency();
        }
    };
    const auto modalidade = [&](const char* cod) { c.modBC = codigo(TextoParaModalidadeBC, cod); };
    const auto reducao = [&] { c.pRedBC = Currency(decimal(it, "PERCENTUAL_REDUCAO_ICMS")); };
    const auto credito = [&] {
        c.pCredSN = Currency(decimal(it, "ALIQUOTA_DEBITO_ICMS"));
        c.vCredICMSSN = Currency(decimal(it, "VALOR_DEBITO_ICMS"));
    };

    // Regime 1 uses the Simples Nacional codes. Regime 2 does not enter here and is written by the
    // ordinary tax situation, like regime 3.
    if (inteiro(nota(), "REGIME_TRIBUTARIO") == 1) {
        const QString sn = texto(it, "TRIBUTO_SIMPLES_NACIONAL").trimmed();
        if (sn == QLatin1String("101")) {
            c.CSOSN = sn101;
            credito();
        } else if (sn == QLatin1String("102") || sn == QLatin1String("103") || sn == QLatin1String("300") ||
                   sn == QLatin1String("400")) {
            c.CSOSN = codigo(TextoParaCSOSN, sn.toLatin1().constData());
        } else if (sn == QLatin1String("201")) {
            c.CSOSN = sn201;
            st();
            credito();
        } else if (sn == QLatin1String("202") || sn == QLatin1String("203")) {
            c.CSOSN = codigo(TextoParaCSOSN, sn.toLatin1().constData());
            st();
        } else if (sn == QLatin1String("500")) {
            c.CSOSN = sn500;
            // The tax withheld earlier is declared with zero base and zero value.
            c.vBCSTRet = c.vICMSSTRet = Currency();
        } else {
            // Takes 900 and also a blank or unlisted code, and fills every group: own tax,
            // substitution, withheld tax and credit.
            c.CSOSN = sn900;
            modalidade("3");
            proprio_se_base();
            c.pRedBC = Currency();
            st();
            c.vBCSTRet = c.vICMSSTRet = Currency();
            credito();
        }
        // Leaves here so that the ordinary code below does not overwrite the one just set.
        return;
    }
    // Skips the origin: "010" gives "10".
    const QString cst = tributo.mid(1, 2);
    if (cst == QLatin1String("00")) {
        c.CST = cstIcms00;
        modalidade("2");
        proprio();
    } else if (cst == QLatin1String("10")) {
        c.CST = cstIcms10;
        modalidade("3");
        proprio_se_base();
        st();
    } else if (cst == QLatin1String("20")) {
        c.CST = cstIcms20;
        modalidade("2");
        reducao();
        proprio();
    } else if (cst == QLatin1String("30")) {
        c.CST = cstIcms30;
    } else if (cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50")) {
        c.CST = cst == QLatin1String("40") ? cstIcms40 : cst == QLatin1String("41") ? cstIcms41 : cstIcms50;
        modalidade("2");
        // Exempt, untaxed and suspended operations carry the code with zero amounts.
        c.vBC = c.pICMS = c.vICMS = Currency();
    } else if (cst == QLatin1String("51")) {
        c.CST = cstIcms51;
        modalidade("2");
        reducao();
        proprio();
    } else if (cst == QLatin1String("60")) {
        // A fuel with code 60 uses another form of the group, which also has the destination
        // state's amounts; all four are written as zero.
        if (!anp.isEmpty()) {
            c.CST = cstIcmsRep60;
            c.vBCSTRet = c.vICMSSTRet = c.vBCSTDest = c.vICMSSTDest = Currency();
        } else {
            c.CST = cstIcms60;
        }
    } else if (cst == QLatin1String("70")) {
        c.CST = cstIcms70;
        // A positive margin is what shows that the line really has substitution: it picks the base
        // modality and decides whether the substitution values are written.
        const bool margem = decimal(it, "MVA_SUBST_TRIBUTARIA") > 0;
        modalidade(margem ? "3" : "2");
        reducao();
        proprio();
        if (margem) {
            st();
        }
    } else if (cst == QLatin1String("80") || cst == QLatin1String("81")) {
        c.CST = cst == QLatin1String("80") ? cstIcms80 : cstIcms81;
    } else if (cst == QLatin1String("90")) {
        c.CST = cstIcms90;
        reducao();
        proprio();
        // As with code 70, the substitution values go out only when the line has a margin.
        if (decimal(it, "MVA_SUBST_TRIBUTARIA") > 0) {
            st();
        }
    }
}

// The amounts come from the invoice header and are not added up from the lines, which is why
// itens_nfe() adjusts discount and freight to the header.
void Geracao::totais() {
    db::ClientDataSet& n = nota();
    TICMSTot& t = nfe->total.ICMSTot;
    t.vBC = Currency(decimal(n, "BASE_ICMS"));
    t.vICMS = Currency(decimal(n, "VALOR_ICMS"));
    t.vBCST = Currency(decimal(n, "BASE_SUBSTITUICAO_TRIBUTARIA"));
    t.vST = Currency(decimal(n, "VALOR_SUBSTITUICAO_TRIBUTARIA"));
    t.vProd = Currency(decimal(n, "TOTAL_PRODUTO"));
    t.vFrete = Currency(decimal(n, "VALOR_FRETE"));
    t.vSeg = Currency(decimal(n, "VALOR_SEGURO"));
    t.vDesc = Currency(decimal(n, "VALOR_DESCONTO"));
    t.vII = Currency(decimal(n, "VALOR_IMPORTACAO"));
    t.vIPI = Currency(decimal(n, "VALOR_IPI"));
    t.vPIS = Currency(decimal(n, "VALOR_PIS"));
    t.vCOFINS = Currency(decimal(n, "VALOR_COFINS"));
    // The exception: this is the sum collected by item(), so itens_nfe() must have run before.
    t.vOutro = Currency(soma_outros);
    t.vNF = Currency(decimal(n, "TOTAL_NOTA"));
    if (texto(n, "NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2")) {
        // The same conditions as on the lines, except for the share, which the header does not
        // have.
        if (texto(n, "ESTADO_CLIENTE") != texto(empresa_ds(), "ESTADO") &&
            texto(n, "TIPO_IE") == QStringLiteral("NÃO CONTRIBUINTE")) {
            t.vFCPUFDest = Currency(decimal(n, "VALOR_FCP_DESTINO"));
            t.vICMSUFDest = Currency(decimal(n, "VALOR_ICMS_INTER_DESTINO"));
            t.vICMSUFRemet = Currency(decimal(n, "VALOR_ICMS_INTER_ORIGEM"));
        }
        const double nac = decimal(n, "VALOR_IMPOSTO_NACIONAL"), imp = decimal(n, "VALOR_IMPOSTO_IMPORTACAO"),
                     est = decimal(n, "VALOR_IMPOSTO_ESTADUAL"), mun = decimal(n, "VALOR_IMPOSTO_MUNICIPAL");
        if (nac > 0 || imp > 0 || est > 0 || mun > 0) {
            t.vTotTrib = Currency(nac + imp + est + mun);
        }
    }
}

void Geracao::transporte() {
    db::ClientDataSet& n = nota();
    TTransp& t = nfe->transp;
    // Translates the invoice's numbering to the document's codes: 0, 1 and 2 keep their value, 3
    // becomes "0" and 4 becomes "1".
    static const char* const modos[] = {"0", "1", "2", "0", "1"};
    const int modalidade = inteiro(n, "MODALIDADE_FRETE");
    // The range test protects the array index; a number outside 0 to 4 becomes "9".
    t.modFrete = codigo(ModalidadeFreteDoTexto, modalidade >= 0 && modalidade <= 4 ? modos[modalidade] : "9");
    // Without a carrier the carrier's data and the plates are skipped, but the volumes below are
    // still written.
    if (inteiro(n, "TRANSPORTADORA") > 0) {
        TTransporta& r = t.transporta;
        const QString documento = texto(n, "CNPJ_CPF_TRANSPORTADORA").trimmed();
        if (documento.size() == 18) {
            r.CNPJouCPF = s(completa_zeros_esquerda(extrai_somente_numeros(documento), 14));
        } else if (documento.size() == 14) {
            r.CNPJouCPF = s(completa_zeros_esquerda(extrai_somente_numeros(documento), 11));
        }
        r.xNome = corta(texto(n, "NOME_TRANSPORTADORA"), 60);
        const QString ie = texto(n, "IE_RG_TRANSPORTADORA");
        if (ie.trimmed().toUpper() == QLatin1String("ISENTA") || ie.trimmed().toUpper() == QLatin1String("ISENTO")) {
            r.IE = "ISENTO";
        } else if (!ie.trimmed().isEmpty()) {
            // Digits are sent for a real registration; a blank one leaves the field unset, unlike
            // a referenced producer, who is then written as ISENTO.
            r.IE = digitos(ie);
        }
        r.xEnder = corta(texto(n, "ENDERECO_TRANSPORTADORA"), 60);
        r.xMun = corta(texto(n, "NOME_CIDADE_TRANSPORTADORA"), 60);
        r.UF = corta(texto(n, "ESTADO_TRANSPORTADORA"), 2);
        // Plates are left out of interstate documents. This reads what ide() decided, so ide()
        // must have run first.
        if (nfe->ide.idDest != ldInterestadual) {
            // Removes hyphens and spaces: "ABC-1234" becomes "ABC1234". A plate made only of signs
            // counts as empty.
            const QString placa = extrai_alfanumericos(texto(n, "PLACA"));
            if (!placa.trimmed().isEmpty()) {
                t.veicTransp.placa = s(placa);
                t.veicTransp.UF = s(texto(n, "UF_PLACA"));
            }
            const QString reboque = extrai_alfanumericos(texto(n, "PLACA_REBOQUE"));
            if (!reboque.trimmed().isEmpty()) {
                TreboqueCollectionItem& r2 = t.reboque.Adiciona();
                r2.placa = s(reboque);
                r2.UF = s(texto(n, "UF_PLACA_REBOQUE"));
            }
        }
    }
    // One volume entry is added for every invoice, and its fields are filled only where the
    // invoice has a value.
    TVolCollectionItem& v = t.vol.Adiciona();
    if (decimal(n, "VOLUME") > 0) {
        // The volume count is a whole number, so a fraction is dropped: 2.5 becomes 2.
        v.qVol = static_cast<int>(decimal(n, "VOLUME"));
    }
    if (!texto(n, "ESPECIE").trimmed().isEmpty()) {
        v.esp = s(texto(n, "ESPECIE"));
    }
    if (!texto(n, "MARCA").trimmed().isEmpty()) {
        v.marca = s(texto(n, "MARCA"));
    }
    if (!texto(n, "NUMERACAO_VOLUME_TRANSPORTADO").trimmed().isEmpty()) {
        v.nVol = s(texto(n, "NUMERACAO_VOLUME_TRANSPORTADO"));
    }
    if (decimal(n, "PESO_LIQUIDO") > 0) {
        v.pesoL = Currency(decimal(n, "PESO_LIQUIDO"));
    }
    if (decimal(n, "PESO_BRUTO") > 0) {
        v.pesoB = Currency(decimal(n, "PESO_BRUTO"));
    }
}

// The invoice's titles: receivable for an exit invoice, payable for an entry one. Only our own
// fragments go into the text; the values are parameters.
const char* titulos_nota(bool entrada, bool agrupa_forma) {
    // All four texts use the same parameters, EMPRESA, CLIENTE, NUMERO and SERIE, so one routine
    // can fill any of them. The grouped payable query has no GROUP BY and therefore returns one
    // row even without titles, with a null sum.
    if (entrada) {
        // The payable titles keep no payment means: "99" (other).
        return agrupa_forma ? "SELECT '99' AS FORMA_PAGAMENTO_NFE, SUM(T.VALOR) AS VALOR FROM MOV_CONTAS_PAGAR T "
                              "WHERE T.EMPRESA = :EMPRESA AND T.DOCUMENTO = 'NE' AND T.FORNECEDOR = :CLIENTE "
                              "AND T.NUMERO = :NUMERO AND T.SERIE = :SERIE"
                            : "SELECT T.NUMERO, T.PARCELA, T.VENCIMENTO, T.VALOR FROM MOV_CONTAS_PAGAR T "
                              "WHERE T.EMPRESA = :EMPRESA AND T.DOCUMENTO = 'NE' AND T.FORNECEDOR = :CLIENTE "
                              "AND T.NUMERO = :NUMERO AND T.SERIE = :SERIE ORDER BY T.PARCELA";
    }
    // Titles without a payment means fall under '99'. GROUP BY 1 groups by the first column, after
    // the COALESCE, so they join the titles already saved as '99'.
    return agrupa_forma
               ? "SELECT COALESCE(T.FORMA_PAGAMENTO_NFE, '99') AS FORMA_PAGAMENTO_NFE, SUM(T.VALOR) AS VALOR "
                 "FROM MOV_CONTAS_RECEBER T WHERE T.EMPRESA = :EMPRESA AND T.CAIXA = 'NF' AND T.DOCUMENTO = 'NF' "
                 "AND T.CLIENTE = :CLIENTE AND T.NUMERO = :NUMERO AND T.SERIE = :SERIE "
                 "GROUP BY 1"
               : "SELECT T.NUMERO, T.PARCELA, T.VENCIMENTO, T.VALOR FROM MOV_CONTAS_RECEBER T "
                 "WHERE T.EMPRESA = :EMPRESA AND T.CAIXA = 'NF' AND T.DOCUMENTO = 'NF' AND T.CLIENTE = :CLIENTE "
                 "AND T.NUMERO = :NUMERO AND T.SERIE = :SERIE ORDER BY T.PARCELA";
}

void Geracao::pagamentos() {
    db::ClientDataSet& n = nota();
    const bool entrada = texto(n, "NOTA_FISCAL_ENTRADA") == QLatin1String("2");
    const double total = decimal(n, "TOTAL_NOTA");
    // Adds an entry that says "without payment", with value zero.
    const auto sem_pagamento = [&] {
        TpagCollectionItem& p = nfe->pag.Adiciona();
        p.tPag = mpSemPagamento;
        p.vPag = Currency();
    };
    // A sale under an agreement is billed to the agreement: its titles are that person's.
    const int convenio = entrada ? 0 : inteiro(n, "CONVENIO");
    // Used for both queries, so the payments and the instalments are read from the same set of
    // titles.
    const auto prepara = [&](Consulta& c) {
        c.param("EMPRESA") = empresa_atual;
        c.param("CLIENTE") = convenio > 0 ? convenio : inteiro(n, "CLIENTE");
        c.param("NUMERO") = numero;
        c.param("SERIE") = QString::number(serie);
        c.executa();
    };
    const int finalidade = converte_finalidade_nfe(texto(n, "FINALIDADE_EMISSAO_NFE"));
    // In the NF-e numbering 3 is an adjustment and 4 a return: these, like an invoice of value
    // zero, declare no payment.
    if (total == 0 || finalidade > 2) {
        sem_pagamento();
    } else {
        Consulta formas(titulos_nota(entrada, true));
        prepara(formas);
        double pago = 0;
        bool primeira = true;
        bool alguma = false;
        while (formas.proxima()) {
            // Catches the single null row of a sum without titles, which reads as 0. Only the
            // first row is tested; alguma then stays false and the invoice counts as having no
            // titles.
            if (primeira && !(formas.decimal("VALOR") > 0)) {
                break;
            }
            primeira = false;
            alguma = true;
            TpagCollectionItem& p = nfe->pag.Adiciona();
            p.tPag = codigo(TextoParaFormaPagamento, formas.texto("FORMA_PAGAMENTO_NFE").trimmed().toLatin1().constData());
            p.vPag = Currency(arredonda_nfe(formas.decimal("VALOR")));
            // Adds the unrounded value, while the entry shows the rounded one; the comparisons
            // below allow for noise of 1e-9.
            pago += formas.decimal("VALOR");
        }
        if (nfce && total > pago + 1e-9) {
            // An NFC-e is paid at the counter: what no title covers was paid in cash (the
            // authority refuses one whose payments are not its total, or "without payment").
            TpagCollectionItem& p = nfe->pag.Adiciona();
            p.tPag = mpDinheiro;
            // A total of 100.00 with titles of 60.00 gets 40.00 in cash. Without titles pago is
            // still 0 and the whole total goes as cash.
            p.vPag = Currency(arredonda_nfe(total - pago));
        } else if (!alguma) {
            sem_pagamento();
        } else if (total >= pago - 1e-9) {
            if (pago > 0 && total > pago + 1e-9) {
                sem_pagamento();
            }
        } else {
            // Titles above the total leave the excess as change: 105.00 of titles for an invoice
            // of 100.00 gives 5.00.
            nfe->pag.vTroco = Currency(arredonda_nfe(pago - total));
        }
    }

    if (nfce) {
        // An NFC-e bills nothing: its titles are already among its payments.
        return;
    }
    // The billing does not depend on the branch taken for the payments: it is written whenever the
    // invoice has titles with a value.
    Consulta parcelas(titulos_nota(entrada, false));
    prepara(parcelas);
    struct Parcela {
        QDate vencimento;
        double valor;
    };
    // The rows are gathered first, because their sum decides whether the billing block exists at
    // all.
    std::vector<Parcela> lista;
    double soma = 0;
    while (parcelas.proxima()) {
        lista.push_back({parcelas.data("VENCIMENTO"), parcelas.decimal("VALOR")});
        soma += lista.back().valor;
    }
    // Covers both an empty list and titles that add up to nothing.
    if (!(soma > 0)) {
        return;
    }
    TFat& f = nfe->cobr.fat;
    f.nFat = std::to_string(numero);
    // Original and net value are the same because no discount is declared.
    f.vOrig = f.vLiq = Currency(soma);
    f.vDesc = Currency();
    int i = 1;
    for (const Parcela& p : lista) {
        TDupCollectionItem& d = nfe->cobr.dup.Adiciona();
        // Instalments are numbered again from "001" in the order of the query, so a gap in the
        // stored numbers does not appear here.
        d.nDup = s(completa_zeros_esquerda(QString::number(i++), 3));
        d.dVenc = data_nfe(p.vencimento);
        d.vDup = Currency(p.valor);
    }
}

void Geracao::informacoes() {
    db::ClientDataSet& n = nota();
    db::ClientDataSet& e = empresa_ds();
    // Purpose 3, an adjustment, repeats the extra note in the field meant for the tax office; the
    // note also goes to the general text below.
    if (!nfce && converte_finalidade_nfe(texto(n, "FINALIDADE_EMISSAO_NFE")) == 3) {
        nfe->infAdic.infAdFisco = s(substitui_quebra_linha(texto(n, "OBSERVACAO_EXTRA")));
    }
    const auto valor = [](double v) { return formata_numero(v, 2); };
    // The text is built up in t, piece by piece, and most pieces end with a semicolon to separate
    // them from the next. This first piece is written for every invoice.
    QString t = QStringLiteral("MD-5: ") + md5_paf + QStringLiteral(";");
    const double nac = decimal(n, "VALOR_IMPOSTO_NACIONAL"), imp = decimal(n, "VALOR_IMPOSTO_IMPORTACAO"),
                 est = decimal(n, "VALOR_IMPOSTO_ESTADUAL"), mun = decimal(n, "VALOR_IMPOSTO_MUNICIPAL");
    // The heading and the source appear only if there is a tax to list, and each part only if it
    // is positive.
    if (nac > 0 || imp > 0 || est > 0 || mun > 0) {
        t += QStringLiteral("Val Aprox Tributos R$:");
        if (nac > 0) t += QStringLiteral("  Nacional: ") + valor(nac);
        if (imp > 0) t += QStringLiteral("  Importação: ") + valor(imp);
        if (est > 0) t += QStringLiteral("  Estadual: ") + valor(est);
        if (mun > 0) t += QStringLiteral("  Municipal: ") + valor(mun);
        t += QStringLiteral("  Fonte:IBPT;");
    }
    if (inteiro(n, "LEGISLACAO_ST") > 0) {
        Consulta l("SELECT L.DESCRICAO FROM CAD_LEGISLACAO L WHERE L.EMPRESA = :EMPRESA AND L.CADASTRO = :CADASTRO");
        l.param("EMPRESA") = empresa;
        l.param("CADASTRO") = inteiro(n, "LEGISLACAO_ST");
        l.executa();
        // The short-circuit matters: the description may be read only once a row was found.
        if (l.proxima() && !l.texto("DESCRICAO").trimmed().isEmpty()) {
            t += l.texto("DESCRICAO") + QStringLiteral(";");
        }
    }
    {
        Consulta l(
            "SELECT DISTINCT I.LEGISLACAO, L.DESCRICAO FROM MOV_IT_NOTA_VENDA_PRODUTO I "
            "LEFT OUTER JOIN CAD_LEGISLACAO L ON L.EMPRESA = I.EMPRESA AND L.CADASTRO = I.LEGISLACAO "
            "WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO AND I.LEGISLACAO IS NOT NULL");
        // DISTINCT makes a rule shared by several lines appear once in the text.
        executa_na_nota(l);
        QString lista;
        while (l.proxima()) {
            // The outer join keeps lines whose rule has no record; those have a null description
            // and are skipped.
            if (l.texto("DESCRICAO").trimmed().isEmpty()) {
                continue;
            }
            if (!lista.isEmpty()) {
                lista += QStringLiteral(" - ");
            }
            lista += l.texto("DESCRICAO");
        }
        const QString observacao = texto(n, "OBSERVACAO_LEGISLACAO");
        // With rules A and B on the lines and the note X the text is "A - B - X". Without rules on
        // the lines the invoice's own number goes before the note: rule 5 gives "5 - X".
        if (!lista.isEmpty()) {
            t += lista + QStringLiteral(" - ") + observacao;
        } else if (!observacao.trimmed().isEmpty()) {
            const int codigo_legislacao = inteiro(n, "LEGISLACAO");
            t += codigo_legislacao >= 1 ? QString::number(codigo_legislacao) + QStringLiteral(" - ") + observacao
                                        : observacao;
        }
    }
    if (!texto(n, "OBSERVACAO_EXTRA").trimmed().isEmpty()) {
        t += texto(n, "OBSERVACAO_EXTRA") + QStringLiteral("; ;");
    }
    if (texto(e, "IMPRIME_CUBAGEM_NFE") == QLatin1String("2") && decimal(n, "CUBAGEM") > 0) {
        t += QStringLiteral("CUBAGEM: ") + formata_numero(decimal(n, "CUBAGEM"), 3, true) + QStringLiteral(" M3; ;");
    }
    if (texto(n, "NOTA_FISCAL_PRODUTOR") == QLatin1String("2") && decimal(n, "VALOR_PRODUTOR") > 0) {
        t += QStringLiteral("FUNDO RURAL: RS  ") + formata_numero(decimal(n, "VALOR_PRODUTOR"), 2, true) +
             QStringLiteral(" (") + formata_numero(decimal(n, "PERCENTUAL_FUNDO_RURAL"), 2, true) +
             QStringLiteral("%) SOBRE O TOTAL DA NOTA FISCAL; ;");
    }
    if (!texto(n, "ENDERECO_COBRANCA_CLIENTE").trimmed().isEmpty()) {
        t += QStringLiteral("DADOS DA COBRANCA..: ") + texto(n, "ENDERECO_COBRANCA_CLIENTE") + QStringLiteral(", ") +
             texto(n, "NUMERO_END_COBRANCA_CLIENTE") + QStringLiteral(", ") + texto(n, "BAIRRO_COBRANCA_CLIENTE") +
             QStringLiteral(" - ") + texto(n, "CEP_COBRANCA_CLIENTE") + QStringLiteral(" - ") +
             texto(n, "NOME_CIDADE_COBRANCA_CLIENTE") + QStringLiteral(" - ") + texto(n, "ESTADO_COBRANCA_CLIENTE") +
             QStringLiteral("; ");
    }
    db::ClientDataSet& it = itens();
    // The same conditions as for the shared tax on the lines. The list must not be empty, because
    // the first line is read below.
    if (texto(n, "NOTA_VENDA_CONSUMIDOR_FINAL") == QLatin1String("2") &&
        texto(n, "ESTADO_CLIENTE") != texto(e, "ESTADO") &&
        texto(n, "TIPO_IE") == QStringLiteral("NÃO CONTRIBUINTE") && !it.isEmpty()) {
        dm->dspaliquota_icms_destino.param("ESTADO_ORIGEM") = texto(e, "ESTADO");
        dm->dspaliquota_icms_destino.param("ESTADO_DESTINO") = texto(n, "ESTADO_CLIENTE");
        dm->dspaliquota_icms_destino.abre(dm->qryaliquota_icms_destino);
        db::ClientDataSet& a = dm->qryaliquota_icms_destino;
        const double destino = a.isEmpty() ? 0 : decimal(a, "ALIQUOTA_DESTINO");
        if (destino > 0) {
            // The lines were read to the end by itens_nfe(), so the cursor has to go back. The
            // interstate rate and the share printed are those of the first line.
            it.first();
            // If the invoice has no tax base of its own, products plus freight are shown as the
            // base.
            const double base = decimal(n, "BASE_ICMS") > 0 ? decimal(n, "BASE_ICMS")
                                                           : decimal(n, "TOTAL_PRODUTO") + decimal(n, "VALOR_FRETE");
            t += QStringLiteral("Icms Interestadual: Base: R$") + formata_numero(base, 2, true) +
                 QStringLiteral(" Aliq.: ") +
                 formata_numero(destino - decimal(it, "ALIQUOTA_INTERESTADUAL"), 2, true) + QStringLiteral("% Part.: ") +
                 formata_numero(decimal(it, "PERCENTUAL_PARTILHA"), 2, true) + QStringLiteral("% Valor: R$") +
                 formata_numero(decimal(n, "VALOR_ICMS_INTER_DESTINO"), 2, true) + QStringLiteral("; ");
            if (decimal(it, "VALOR_FCP_DESTINO") > 0) {
                t += QStringLiteral("Fundo Estadual de Combate a Pobreza: Aliq.: ") +
                     formata_numero(decimal(a, "ALIQUOTA_FCP"), 2, true) + QStringLiteral("% Valor: R$") +
                     formata_numero(decimal(it, "VALOR_FCP_DESTINO"), 2, true) + QStringLiteral("; ");
            }
        }
    }
    {
        Consulta p(
            "SELECT DISTINCT P.NUMERO_PEDIDO_COMPRA AS PEDIDO_COMPRA FROM MOV_IT_NOTA_VENDA_PRODUTO I "
            "JOIN MOV_IT_PEDIDO_VENDA P ON P.EMPRESA = I.EMPRESA AND P.NUMERO = I.NUMERO_PEDIDO_IMPORTADO "
            "AND P.SEQ = I.SEQ_PEDIDO_IMPORTADO "
            "WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO");
        executa_na_nota(p);
        QStringList pedidos;
        while (p.proxima()) {
            // Lines without a purchase order come back as null or zero and are left out; DISTINCT
            // has already removed the repeated numbers.
            if (p.decimal("PEDIDO_COMPRA") > 0) {
                pedidos << p.texto("PEDIDO_COMPRA").trimmed();
            }
        }
        if (!pedidos.isEmpty()) {
            t += QStringLiteral("Pedido de Compra.: ") + pedidos.join(QStringLiteral(", ")) + QStringLiteral("; ");
        }
    }
    if (!t.trimmed().isEmpty()) {
        // Line breaks typed in the notes are replaced just before writing, once, over the whole
        // text.
        nfe->infAdic.infCpl = s(substitui_quebra_linha(t));
    }

    db::ClientDataSet& sh = dm->qrysoftware_house;
    // The order of the tests matters: the query must be open before its rows are looked at.
    // Without a CNPJ the block of the technical contact is left empty.
    if (sh.active() && !sh.isEmpty() && !texto(sh, "CNPJ").trimmed().isEmpty()) {
        TinfRespTec& r = nfe->infRespTec;
        r.CNPJ = s(texto(sh, "CNPJ").trimmed());
        r.xContato = s(texto(sh, "PESSOA_CONTATO"));
        r.email = s(texto(sh, "EMAIL"));
        r.fone = digitos(texto(sh, "FONE"));
        r.idCSRT = 0;
        r.hashCSRT.clear();
    }
}

}  // namespace geracao_nfe

// Reloads the saved invoice, so what is generated is what the database holds. An invoice that is
// not found shows a message and returns false. A service invoice returns the result of its own
// generator; cancelamento is used only there.
bool gera_xml_nota_fiscal_eletronica(int empresa, int serie, int numero, const QString& modelo, bool cancelamento) {
    using namespace geracao_nfe;
    db::ClientDataSet& nota = dm->cdsnota_fiscal_venda;
    // Closed before the parameters change so that open() runs the query again for this key.
    nota.close();
    dm->MOV_NOTA_FISCAL_VENDA.param("EMPRESA") = empresa;
    dm->MOV_NOTA_FISCAL_VENDA.param("SERIE") = serie;
    dm->MOV_NOTA_FISCAL_VENDA.param("NUMERO") = numero;
    nota.open();
    if (nota.isEmpty() || inteiro(nota, "NUMERO") < 1) {
        mostra_mensagem(QStringLiteral("A Nota Fiscal Informada não foi Localizada. Verifique..."));
        return false;
    }
    // item() reads this record for the export remittance flag, so it is opened before the lines
    // are built.
    dm->dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    dm->dspnatureza_operacao.param("CADASTRO") = texto(nota, "NATUREZA_OPERACAO_01");
    dm->dspnatureza_operacao.abre(dm->qrynatureza_operacao);
    if (modelo == QLatin1String("NFSe")) {
        return gera_arquivo_nfse(empresa, numero, cancelamento);
    }

    inicia_barra_progresso(0, QStringLiteral("Gerando o Arquivo XML da NF-e. Aguarde..."), true);
    // Must stay a named local: an unnamed temporary would be destroyed on this very line, not at
    // the end of the function.
    const FimBarraProgresso fecha;
    TZxNFe& componente = componentes_fiscais().ZxNFe1;
    // The component is shared, so documents from an earlier run are removed first; signing and
    // validation below are called on the whole list.
    componente.NotasFiscais.Clear();
    NotaFiscal& documento = componente.NotasFiscais.Adiciona();
    Geracao g;
    g.empresa = empresa;
    g.serie = serie;
    g.numero = numero;
    // Any model other than "NFCe" that reaches this point is generated as an NF-e.
    g.nfce = modelo == QLatin1String("NFCe");
    // The steps write straight into the component's document; nothing is copied back at the end.
    g.nfe = &documento.NFe;
    componente.Configuracoes().Geral().VersaoDF = ve400;
    g.nfe->infNFe.Id = std::to_string(numero);
    g.nfe->infNFe.versao = NumeroDaVersaoDF(ve400);
    componente.Configuracoes().Geral().DefineModeloDF(g.nfce ? moNFCe : moNFe);
    // Set before ide(), which works out the state's time and offset.
    fiscal::ConfiguracaoFusoHorario().Assign(componente.Configuracoes().WebServices().TimeZoneConf);
    // The order is part of the logic: ide() comes before transporte(), which reads the
    // destination, and itens_nfe() before totais(), which reads the sum of other expenses.
    g.ide();
    g.referenciadas();
    g.emitente();
    g.destinatario();
    g.itens_nfe();
    g.totais();
    g.transporte();
    g.pagamentos();
    g.informacoes();
    // Signed after the last field is filled, because a change to the signed content would break
    // the signature; validation then sees the signed document.
    componente.NotasFiscais.Assina();
    componente.NotasFiscais.Valida();
    // Not validated here for want of the schema packages: said once, and kept for support.
    const QString aviso = QString::fromStdString(componente.TomaAvisoValidacao());
    // The notice does not change the result: the document is already built and signed, and the
    // function still returns true.
    if (!aviso.isEmpty()) {
        grava_log_erro(aviso);
        mostra_mensagem(aviso);
    }
    return true;
}

}  // namespace zx
