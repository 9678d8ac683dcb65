/*
 * Simulates the printer's fiscal memory: one open document at a time, the running day, the
 * counters and the grand total, all held in an Estado that can be written to JSON and read back. A
 * document passes from "vendas" through "subtotal" and "pagamento" to "pago", and each operation
 * refuses the phases it does not fit. Opening goes through pode_abrir_documento and then
 * inicia_documento; closing adds the document's values to the day. The Reduction Z records the day
 * and starts a blank one. Money is in centavos, quantities and unit prices in thousandths.
 */
#include "impressora.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace zx::ecf_sim {

namespace {

// Checked when a rate is programmed; a longer list coming from the JSON is taken as it is.
constexpr std::size_t kMaxAliquotas = 16;
// Checked in the two places that add a form while running: programa_forma, and paga on the first
// use of an unknown name.
constexpr std::size_t kMaxFormas = 20;

Json mapa_json(const std::map<std::string, std::int64_t>& m) {
    Json j = Json::objeto();
    for (const auto& [k, v] : m) {
        j[k] = Json::dinheiro(v);
    }
    return j;
}

// Accepts a null pointer and gives an empty map, so callers can pass the result of busca without
// testing it.
std::map<std::string, std::int64_t> json_mapa(const Json* j) {
    std::map<std::string, std::int64_t> m;
    if (j) {
        for (const auto& [k, v] : j->membros()) {
            m[k] = v.como_centavos();
        }
    }
    return m;
}

Json pagamentos_json(const std::vector<Pagamento>& ps) {
    Json j = Json::lista();
    for (const auto& p : ps) {
        Json o = Json::objeto();
        o["forma"] = Json::texto(p.forma);
        o["valor"] = Json::dinheiro(p.valor);
        j.anexa(std::move(o));
    }
    return j;
}

// An entry without "forma" or "valor" still gives a payment, with that field left at its default.
std::vector<Pagamento> json_pagamentos(const Json* j) {
    std::vector<Pagamento> ps;
    if (j) {
        for (const auto& o : j->itens()) {
            Pagamento p;
            if (const Json* f = o.busca("forma")) {
                p.forma = f->como_texto();
            }
            if (const Json* v = o.busca("valor")) {
                p.valor = v->como_centavos();
            }
            ps.push_back(p);
        }
    }
    return ps;
}

// The default serves twice: it is returned when the key is missing and handed to como_texto when
// the key is there. The three readers that follow are used in the same way for other types.
std::string texto_de(const Json& o, const char* chave, const std::string& padrao = {}) {
    const Json* j = o.busca(chave);
    return j ? j->como_texto(padrao) : padrao;
}

std::int64_t inteiro_de(const Json& o, const char* chave, std::int64_t padrao = 0) {
    const Json* j = o.busca(chave);
    return j ? j->como_inteiro(padrao) : padrao;
}

std::int64_t centavos_de(const Json& o, const char* chave) {
    const Json* j = o.busca(chave);
    return j ? j->como_centavos() : 0;
}

bool booleano_de(const Json& o, const char* chave, bool padrao) {
    const Json* j = o.busca(chave);
    return j ? j->como_booleano(padrao) : padrao;
}

// Writes a few derived values too: each item's total and the document's subtotal and total. They
// are there for whoever reads the JSON; json_documento ignores them and they are worked out again
// from the items.
Json documento_json(const Documento& d) {
    Json j = Json::objeto();
    j["tipo"] = Json::texto(d.tipo);
    j["fase"] = Json::texto(d.fase);
    j["coo"] = Json::inteiro(d.coo);
    j["ccf"] = Json::inteiro(d.ccf);
    Json itens = Json::lista();
    for (const auto& i : d.itens) {
        Json o = Json::objeto();
        o["codigo"] = Json::texto(i.codigo);
        o["descricao"] = Json::texto(i.descricao);
        o["totalizador"] = Json::texto(i.totalizador);
        o["unidade"] = Json::texto(i.unidade);
        // Quantity and price carry three decimals, so 1500 thousandths is written as the number
        // 1.500. Json::dinheiro, meant for centavos, would not fit them.
        o["quantidade"] = Json::numero_texto(escreve_decimal(i.quantidade, 3));
        o["preco"] = Json::numero_texto(escreve_decimal(i.preco, 3));
        o["bruto"] = Json::dinheiro(i.bruto);
        o["desconto"] = Json::dinheiro(i.desconto);
        o["acrescimo"] = Json::dinheiro(i.acrescimo);
        o["total"] = Json::dinheiro(i.liquido());
        o["cancelado"] = Json::booleano(i.cancelado);
        itens.anexa(std::move(o));
    }
    j["itens"] = std::move(itens);
    Json rec = Json::lista();
    for (const auto& [indice, valor] : d.recebimentos) {
        Json o = Json::objeto();
        o["indice"] = Json::texto(indice);
        o["valor"] = Json::dinheiro(valor);
        rec.anexa(std::move(o));
    }
    j["recebimentos"] = std::move(rec);
    j["subtotal"] = Json::dinheiro(d.soma_itens());
    j["desconto"] = Json::dinheiro(d.desconto);
    j["acrescimo"] = Json::dinheiro(d.acrescimo);
    j["total"] = Json::dinheiro(d.total());
    j["pagamentos"] = pagamentos_json(d.pagamentos);
    j["forma_vinculada"] = Json::texto(d.forma_vinculada);
    j["valor_vinculado"] = Json::dinheiro(d.valor_vinculado);
    Json linhas = Json::lista();
    for (const auto& l : d.linhas) {
        linhas.anexa(Json::texto(l));
    }
    j["linhas"] = std::move(linhas);
    j["mensagem"] = Json::texto(d.mensagem);
    return j;
}

Documento json_documento(const Json& j) {
    Documento d;
    d.tipo = texto_de(j, "tipo");
    // A document without a phase is taken as still selling, the first phase.
    d.fase = texto_de(j, "fase", "vendas");
    d.coo = inteiro_de(j, "coo");
    d.ccf = inteiro_de(j, "ccf");
    if (const Json* itens = j.busca("itens")) {
        for (const auto& o : itens->itens()) {
            Item i;
            i.codigo = texto_de(o, "codigo");
            i.descricao = texto_de(o, "descricao");
            i.totalizador = texto_de(o, "totalizador");
            i.unidade = texto_de(o, "unidade");
            if (const Json* q = o.busca("quantidade")) {
                // Read from the number's own text with three decimals; como_centavos would give
                // hundredths instead of thousandths.
                le_decimal(q->escreve(), 3, i.quantidade);
            }
            if (const Json* p = o.busca("preco")) {
                le_decimal(p->escreve(), 3, i.preco);
            }
            i.bruto = centavos_de(o, "bruto");
            i.desconto = centavos_de(o, "desconto");
            i.acrescimo = centavos_de(o, "acrescimo");
            i.cancelado = booleano_de(o, "cancelado", false);
            d.itens.push_back(i);
        }
    }
    if (const Json* rec = j.busca("recebimentos")) {
        for (const auto& o : rec->itens()) {
            d.recebimentos.emplace_back(texto_de(o, "indice"), centavos_de(o, "valor"));
        }
    }
    d.desconto = centavos_de(j, "desconto");
    d.acrescimo = centavos_de(j, "acrescimo");
    d.pagamentos = json_pagamentos(j.busca("pagamentos"));
    d.forma_vinculada = texto_de(j, "forma_vinculada");
    d.valor_vinculado = centavos_de(j, "valor_vinculado");
    if (const Json* linhas = j.busca("linhas")) {
        for (const auto& l : linhas->itens()) {
            d.linhas.push_back(l.como_texto());
        }
    }
    d.mensagem = texto_de(j, "mensagem");
    return d;
}

// Gives the key form of the non-fiscal totalisers: 7 becomes "07". Both recebe and
// nomeia_totalizador use it, so their keys agree.
std::string dois_digitos(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// False for an empty string, which lets callers convert the text afterwards without another test.
// The lambda takes unsigned char because std::isdigit is undefined for negative values.
bool so_digitos(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// Works byte by byte, so in the "C" locale an accented letter in UTF-8 keeps its case. The cast to
// unsigned char avoids handing std::toupper a negative value.
std::string maiusculas(std::string s) {
    for (auto& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// Trims blanks at both ends and nothing else: tabs and line ends stay. A text of blanks alone
// gives an empty string.
std::string apara(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) {
        return {};
    }
    auto e = s.find_last_not_of(' ');
    // Both positions are included: with the first at 2 and the last at 4, the length is 4 - 2 + 1
    // = 3.
    return s.substr(b, e - b + 1);
}

// The fixed width, year first, makes the order of the strings the order of the dates.
// pode_abrir_documento and leitura_memoria_fiscal compare them as plain text.
std::string Relogio::data_iso() const {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", ano, mes, dia);
    return b;
}

std::string Relogio::texto_iso() const {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", ano, mes, dia, hora, minuto,
                  segundo);
    return b;
}

Relogio Relogio::agora() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0; Relogio holds them as they are
    // written.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Accepts a date alone, a date with hour and minute, or the full form, told apart by how many
// numbers sscanf read: 3, 5 or 6. An hour without minutes gives 4 and is refused. On failure r may
// already hold part of the values.
bool Relogio::de_iso(const std::string& texto, Relogio& r) {
    int lidos = std::sscanf(texto.c_str(), "%d-%d-%dT%d:%d:%d", &r.ano, &r.mes, &r.dia, &r.hora,
                            &r.minuto, &r.segundo);
    if (lidos == 3) {
        r.hora = r.minuto = r.segundo = 0;
    } else if (lidos == 5) {
        r.segundo = 0;
    } else if (lidos != 6) {
        return false;
    }
    // Seconds go up to 61, which leaves room for leap seconds.
    return r.mes >= 1 && r.mes <= 12 && r.dia >= 1 && r.dia <= 31 && r.hora >= 0 && r.hora < 24 &&
           r.minuto >= 0 && r.minuto < 60 && r.segundo >= 0 && r.segundo < 62;
}

// A coupon fills the items and a receipt the recebimentos, so one sum serves both. Cancelled items
// are left out, adjustments made to an item are in, and those made to the subtotal are not.
std::int64_t Documento::soma_itens() const {
    std::int64_t s = 0;
    for (const auto& i : itens) {
        if (!i.cancelado) {
            s += i.liquido();
        }
    }
    for (const auto& r : recebimentos) {
        s += r.second;
    }
    return s;
}

std::int64_t Documento::pago() const {
    std::int64_t s = 0;
    for (const auto& p : pagamentos) {
        s += p.valor;
    }
    return s;
}

// Writes the whole state. de_json must read the same keys: a field added on one side alone would
// be lost between a save and the next load.
Json Estado::para_json() const {
    Json j = Json::objeto();
    j["numero_serie"] = Json::texto(numero_serie);
    j["cnpj"] = Json::texto(cnpj);
    j["ie"] = Json::texto(ie);
    j["numero_ecf"] = Json::inteiro(numero_ecf);
    j["numero_loja"] = Json::inteiro(numero_loja);
    j["numero_usuario"] = Json::inteiro(numero_usuario);
    j["gt"] = Json::dinheiro(gt);
    j["coo"] = Json::inteiro(coo);
    j["ccf"] = Json::inteiro(ccf);
    j["gnf"] = Json::inteiro(gnf);
    j["crg"] = Json::inteiro(crg);
    j["cdc"] = Json::inteiro(cdc);
    j["cro"] = Json::inteiro(cro);
    j["crz"] = Json::inteiro(crz);
    Json aliq = Json::lista();
    for (const auto& a : aliquotas) {
        aliq.anexa(Json::texto(a));
    }
    j["aliquotas"] = std::move(aliq);
    Json fs = Json::lista();
    for (const auto& f : formas) {
        Json o = Json::objeto();
        o["descricao"] = Json::texto(f.descricao);
        o["tef"] = Json::booleano(f.tef);
        o["tipo"] = Json::texto(f.tipo);
        fs.anexa(std::move(o));
    }
    j["formas_pagamento"] = std::move(fs);
    Json tnf = Json::objeto();
    for (const auto& [k, v] : totalizadores_nao_fiscais) {
        tnf[k] = Json::texto(v);
    }
    j["totalizadores_nao_fiscais"] = std::move(tnf);
    j["truncamento"] = Json::booleano(truncamento);
    j["horario_verao"] = Json::booleano(horario_verao);
    j["reducao_z_automatica"] = Json::booleano(reducao_z_automatica);
    j["leitura_mf_completa"] = Json::booleano(leitura_mf_completa);
    j["modo_tef"] = Json::booleano(modo_tef);
    j["teclado_travado"] = Json::booleano(teclado_travado);
    Json d = Json::objeto();
    d["aberto"] = Json::booleano(dia.aberto);
    d["data"] = Json::texto(dia.data);
    d["coo_inicial"] = Json::inteiro(dia.coo_inicial);
    d["venda_bruta"] = Json::dinheiro(dia.venda_bruta);
    d["cancelamentos"] = Json::dinheiro(dia.cancelamentos);
    d["descontos"] = Json::dinheiro(dia.descontos);
    d["acrescimos"] = Json::dinheiro(dia.acrescimos);
    d["totalizadores"] = mapa_json(dia.totalizadores);
    d["nao_fiscais"] = mapa_json(dia.nao_fiscais);
    d["formas"] = mapa_json(dia.formas);
    j["dia"] = std::move(d);
    // With no document open a null value is written, which de_json tells from an object by nulo().
    j["documento"] = documento ? documento_json(*documento) : Json();
    if (ultimo_cupom) {
        Json u = Json::objeto();
        u["coo"] = Json::inteiro(ultimo_cupom->coo);
        u["ccf"] = Json::inteiro(ultimo_cupom->ccf);
        u["total"] = Json::dinheiro(ultimo_cupom->total);
        u["por_totalizador"] = mapa_json(ultimo_cupom->por_totalizador);
        u["pagamentos"] = pagamentos_json(ultimo_cupom->pagamentos);
        u["cancelavel"] = Json::booleano(ultimo_cupom->cancelavel);
        j["ultimo_cupom"] = std::move(u);
    } else {
        j["ultimo_cupom"] = Json();
    }
    Json red = Json::lista();
    for (const auto& r : reducoes) {
        // Each reduction is already JSON and is stored as reducao_z built it.
        red.anexa(r);
    }
    j["reducoes"] = std::move(red);
    Json st = Json::objeto();
    st["ack"] = Json::inteiro(status.ack);
    st["st1"] = Json::inteiro(status.st1);
    st["st2"] = Json::inteiro(status.st2);
    j["status"] = std::move(st);
    Json ep = Json::objeto();
    ep["retorno_estado"] = Json::inteiro(epson.retorno_estado);
    ep["impressora"] = Json::texto(epson.impressora);
    ep["fiscal"] = Json::texto(epson.fiscal);
    ep["codigo"] = Json::texto(epson.codigo);
    ep["mensagem"] = Json::texto(epson.mensagem);
    j["epson"] = std::move(ep);
    Json dp = Json::objeto();
    dp["porta_aberta"] = Json::booleano(dp20.porta_aberta);
    dp["porta"] = Json::texto(dp20.porta);
    dp["documento_travado"] = Json::booleano(dp20.documento_travado);
    dp["cheques"] = Json::inteiro(dp20.cheques);
    j["dp20"] = std::move(dp);
    j["cheques_impressos"] = Json::inteiro(cheques_impressos);
    return j;
}

// Builds the state from the saved JSON j or, when there is none, from the printer's settings imp.
Estado Estado::de_json(const Json& j, const Json& imp) {
    Estado e;
    // A saved state holds "coo" in every case, since para_json writes it, so its absence marks a
    // printer used for the first time.
    const bool novo = j.busca("coo") == nullptr;
    // The identity comes from the settings only the first time. From then on the saved values win,
    // and changing these keys in the settings has no effect on a printer that already has a state.
    const Json& origem = novo ? imp : j;
    e.numero_serie = texto_de(origem, "numero_serie", "ZX0123456789012345");
    e.cnpj = texto_de(origem, "cnpj", "11.222.333/0001-81");
    e.ie = texto_de(origem, "ie", "123.456.789.110");
    e.numero_ecf = inteiro_de(origem, "numero_ecf", 1);
    e.numero_loja = inteiro_de(origem, "numero_loja", 1);
    e.numero_usuario = inteiro_de(origem, "numero_usuario", 1);
    e.truncamento = booleano_de(origem, "truncamento", false);
    e.horario_verao = booleano_de(origem, "horario_verao", false);
    e.reducao_z_automatica = booleano_de(origem, "reducao_z_automatica", true);
    if (novo) {
        e.aliquotas = {"T1800", "T1200", "T0700", "T2500", "S0500"};
        if (const Json* a = imp.busca("aliquotas")) {
            // A configured list replaces the default rates as a whole; without the clear it would
            // be added after them.
            e.aliquotas.clear();
            for (const auto& t : a->itens()) {
                e.aliquotas.push_back(maiusculas(t.como_texto()));
            }
        }
        e.formas = {{"Dinheiro", false, "normal"}};
        if (const Json* fs = imp.busca("formas_pagamento")) {
            e.formas.clear();
            for (const auto& f : fs->itens()) {
                // In the settings a form is just its name, while a saved state holds an object
                // with name, TEF mark and type, read further down.
                e.formas.push_back({f.como_texto(), false, "normal"});
            }
        }
        if (const Json* t = imp.busca("totalizadores_nao_fiscais")) {
            for (const auto& [k, v] : t->membros()) {
                e.totalizadores_nao_fiscais[k] = v.como_texto();
            }
        }
        // Just these three can be preset for a new printer. The other counters, the day and the
        // document keep the defaults of Estado.
        e.gt = centavos_de(imp, "gt");
        e.coo = inteiro_de(imp, "coo");
        e.crz = inteiro_de(imp, "crz");
        return e;
    }
    e.gt = centavos_de(j, "gt");
    e.coo = inteiro_de(j, "coo");
    e.ccf = inteiro_de(j, "ccf");
    e.gnf = inteiro_de(j, "gnf");
    e.crg = inteiro_de(j, "crg");
    e.cdc = inteiro_de(j, "cdc");
    // Unlike the other counters, which fall back to 0, this one falls back to 1.
    e.cro = inteiro_de(j, "cro", 1);
    e.crz = inteiro_de(j, "crz");
    if (const Json* a = j.busca("aliquotas")) {
        for (const auto& t : a->itens()) {
            e.aliquotas.push_back(t.como_texto());
        }
    }
    if (const Json* fs = j.busca("formas_pagamento")) {
        for (const auto& f : fs->itens()) {
            e.formas.push_back({texto_de(f, "descricao"), booleano_de(f, "tef", false),
                                texto_de(f, "tipo", "normal")});
        }
    }
    if (const Json* t = j.busca("totalizadores_nao_fiscais")) {
        for (const auto& [k, v] : t->membros()) {
            e.totalizadores_nao_fiscais[k] = v.como_texto();
        }
    }
    e.leitura_mf_completa = booleano_de(j, "leitura_mf_completa", true);
    e.modo_tef = booleano_de(j, "modo_tef", false);
    e.teclado_travado = booleano_de(j, "teclado_travado", false);
    if (const Json* d = j.busca("dia")) {
        e.dia.aberto = booleano_de(*d, "aberto", false);
        e.dia.data = texto_de(*d, "data");
        e.dia.coo_inicial = inteiro_de(*d, "coo_inicial");
        e.dia.venda_bruta = centavos_de(*d, "venda_bruta");
        e.dia.cancelamentos = centavos_de(*d, "cancelamentos");
        e.dia.descontos = centavos_de(*d, "descontos");
        e.dia.acrescimos = centavos_de(*d, "acrescimos");
        e.dia.totalizadores = json_mapa(d->busca("totalizadores"));
        e.dia.nao_fiscais = json_mapa(d->busca("nao_fiscais"));
        e.dia.formas = json_mapa(d->busca("formas"));
    }
    // A missing key and a null both mean that no document was open.
    if (const Json* d = j.busca("documento"); d && !d->nulo()) {
        e.documento = json_documento(*d);
    }
    if (const Json* u = j.busca("ultimo_cupom"); u && !u->nulo()) {
        UltimoCupom c;
        c.coo = inteiro_de(*u, "coo");
        c.ccf = inteiro_de(*u, "ccf");
        c.total = centavos_de(*u, "total");
        c.por_totalizador = json_mapa(u->busca("por_totalizador"));
        c.pagamentos = json_pagamentos(u->busca("pagamentos"));
        c.cancelavel = booleano_de(*u, "cancelavel", false);
        e.ultimo_cupom = c;
    }
    if (const Json* r = j.busca("reducoes")) {
        e.reducoes = r->itens();
    }
    if (const Json* st = j.busca("status")) {
        e.status.ack = static_cast<int>(inteiro_de(*st, "ack", 6));
        e.status.st1 = static_cast<int>(inteiro_de(*st, "st1"));
        e.status.st2 = static_cast<int>(inteiro_de(*st, "st2"));
    }
    if (const Json* ep = j.busca("epson")) {
        e.epson.retorno_estado = static_cast<int>(inteiro_de(*ep, "retorno_estado"));
        // The member's own initial value serves as the default, so a saved state without this key
        // keeps the text a new printer starts with.
        e.epson.impressora = texto_de(*ep, "impressora", e.epson.impressora);
        e.epson.fiscal = texto_de(*ep, "fiscal", e.epson.fiscal);
        e.epson.codigo = texto_de(*ep, "codigo", e.epson.codigo);
        e.epson.mensagem = texto_de(*ep, "mensagem");
    }
    if (const Json* dp = j.busca("dp20")) {
        e.dp20.porta_aberta = booleano_de(*dp, "porta_aberta", false);
        e.dp20.porta = texto_de(*dp, "porta");
        e.dp20.documento_travado = booleano_de(*dp, "documento_travado", false);
        e.dp20.cheques = inteiro_de(*dp, "cheques");
    }
    e.cheques_impressos = inteiro_de(j, "cheques_impressos");
    return e;
}

Impressora::Impressora(Protocolo protocolo, const Json& config, Estado& estado,
                       const Relogio& relogio)
    : protocolo_(protocolo), config_(config), e_(estado), relogio_(relogio) {}

std::string Impressora::config_texto(const char* chave, const std::string& padrao) const {
    return texto_de(config_, chave, padrao);
}

std::int64_t Impressora::config_inteiro(const char* chave, std::int64_t padrao) const {
    return inteiro_de(config_, chave, padrao);
}

// The brand is put in capitals even when it comes from the settings; modelo gives its text back
// unchanged.
std::string Impressora::marca() const {
    const char* padrao = protocolo_ == Protocolo::daruma  ? "DARUMA"
                         : protocolo_ == Protocolo::epson ? "EPSON"
                                                          : "BEMATECH";
    return maiusculas(config_texto("marca", padrao));
}

std::string Impressora::modelo() const {
    const char* padrao = protocolo_ == Protocolo::daruma  ? "FS 600"
                         : protocolo_ == Protocolo::epson ? "TM-T81FII"
                                                          : "MP-4200 TH FI";
    return config_texto("modelo", padrao);
}

// The names are compared exactly, capitals and blanks included. The default Bematech model,
// "MP-4200 TH FI", is not among them, so this is true only when the settings name one of the four.
bool Impressora::familia_fi() const {
    std::string m = modelo();
    return m == "MP-20 FI" || m == "MP-25 FI" || m == "MP-40 FI" || m == "MP-50 FI";
}

// A document may start only when none is open and the day is still the printer's day: a day
// left without its Reduction Z blocks, unless the printer makes it by itself.
Falha Impressora::pode_abrir_documento() {
    if (e_.documento) {
        // An open coupon has a failure of its own, while the other documents give the general one.
        return e_.documento->tipo == "cupom" ? Falha::cupom_aberto : Falha::nao_executado;
    }
    // Compares ISO dates as text. A day equal to the clock's date, or later than it, does not
    // block.
    if (e_.dia.aberto && e_.dia.data < relogio_.data_iso()) {
        if (!e_.reducao_z_automatica) {
            return Falha::reducao_pendente;
        }
        // The result is kept in reducao_automatica_ because the caller asked for a document, not
        // for a reduction. Afterwards the day is blank, so the new document opens today's, and the
        // reduction has used a COO before it.
        reducao_automatica_ = reducao_z();
    }
    return Falha::nenhuma;
}

// To be called after pode_abrir_documento has agreed, as it replaces any open document without
// asking. It takes the document's numbers and opens the day if this is its first document.
void Impressora::inicia_documento(const std::string& tipo) {
    // Raised before anything copies it: if the last document was 41, this one is 42, and 42 is
    // also the coo_inicial of a day it opens.
    e_.coo += 1;
    if (!e_.dia.aberto) {
        e_.dia.aberto = true;
        e_.dia.data = relogio_.data_iso();
        e_.dia.coo_inicial = e_.coo;
    }
    Documento d;
    d.tipo = tipo;
    d.coo = e_.coo;
    if (tipo == "cupom") {
        e_.ccf += 1;
        d.ccf = e_.ccf;
    } else {
        // Every document that is not a coupon counts in GNF. A report counts in CRG as well and a
        // voucher in CDC; a receipt counts in GNF alone.
        e_.gnf += 1;
        if (tipo == "relatorio") {
            e_.crg += 1;
        } else if (tipo == "vinculado") {
            e_.cdc += 1;
        }
    }
    // A voucher leaves the last coupon as it was, so a second voucher can follow for the same
    // coupon. Any other document ends the chance to cancel that coupon or to tie a voucher to it.
    if (tipo != "vinculado") {
        outro_documento();
    }
    e_.documento = d;
}

void Impressora::outro_documento() {
    if (e_.ultimo_cupom) {
        // The record itself stays in the state; only the right to cancel goes.
        e_.ultimo_cupom->cancelavel = false;
    }
}

Falha Impressora::abre_cupom() {
    Falha f = pode_abrir_documento();
    if (f != Falha::nenhuma) {
        return f;
    }
    inicia_documento("cupom");
    return Falha::nenhuma;
}

// Turns the rate written by the till into the name of a totaliser. totalizador is set only on
// success; on failure falha tells a well-formed rate that is not programmed from a text in no
// known form.
bool Impressora::resolve_aliquota(const std::string& codigo_recebido, std::string& totalizador,
                                  Falha& falha) const {
    std::string c = maiusculas(apara(codigo_recebido));
    falha = Falha::nenhuma;
    // Exempt, substituted and untaxed sales have fixed totalisers, found here before the table of
    // rates is consulted.
    static const std::pair<const char*, const char*> kFixos[] = {
        {"FF", "F1"}, {"II", "I1"}, {"NN", "N1"}, {"F", "F1"}, {"I", "I1"},
        {"N", "N1"},  {"F1", "F1"}, {"I1", "I1"}, {"N1", "N1"}};
    for (const auto& [de, para] : kFixos) {
        if (c == de) {
            totalizador = para;
            return true;
        }
    }
    // With tipo 0 either letter fits and the first match in the table wins. If both "T0500" and
    // "S0500" are programmed, a plain "0500" takes whichever was programmed first.
    auto procura = [&](const std::string& digitos, char tipo) {
        for (const auto& a : e_.aliquotas) {
            if (a.size() == 5 && a.substr(1) == digitos && (tipo == 0 || a[0] == tipo)) {
                totalizador = a;
                return true;
            }
        }
        falha = Falha::aliquota_nao_programada;
        return false;
    };
    if (c.size() == 4 && so_digitos(c)) {
        return procura(c, 0);
    }
    if (c.size() == 2 && so_digitos(c)) {
        // Two digits are a position counted from 1: with the default table "02" is the second
        // rate, "T1200". "00" and positions past the end are not programmed.
        std::size_t indice = static_cast<std::size_t>(std::stoi(c));
        if (indice >= 1 && indice <= e_.aliquotas.size()) {
            totalizador = e_.aliquotas[indice - 1];
            return true;
        }
        falha = Falha::aliquota_nao_programada;
        return false;
    }
    if (c.size() == 5 && so_digitos(c.substr(1))) {
        // Daruma writes an ICMS rate "I1800"; "T1800" and "S0500" name the totaliser itself.
        char tipo = c[0] == 'I' ? 'T' : c[0];
        // A leading letter other than I, T or S falls through to the invalid parameter below.
        if (tipo == 'T' || tipo == 'S') {
            return procura(c.substr(1), tipo);
        }
    }
    falha = Falha::parametro_invalido;
    return false;
}

Falha Impressora::vende_item(const std::string& codigo, const std::string& descricao,
                             const std::string& aliquota, std::int64_t quantidade,
                             std::int64_t preco, std::int64_t desconto, std::int64_t acrescimo,
                             const std::string& unidade) {
    if (!em_vendas("cupom")) {
        return Falha::nao_executado;
    }
    // A price of zero is allowed but a quantity of zero is not. Ruling out negative values also
    // lets the rounding below simply add a half.
    if (quantidade <= 0 || preco < 0 || desconto < 0 || acrescimo < 0 || apara(codigo).empty()) {
        return Falha::parametro_invalido;
    }
    Item i;
    Falha f;
    if (!resolve_aliquota(aliquota, i.totalizador, f)) {
        return f;
    }
    // quantity and price in thousandths: their product is in millionths of a real.
    std::int64_t produto = quantidade * preco;
    // Ten thousand millionths make a centavo, and adding 5000 first rounds halves up. For 1.500 at
    // 2.333 the product is 3499500, which gives 350 centavos, where plain division would give 349.
    i.bruto = (produto + 5000) / 10000;
    // A discount equal to the gross value passes and leaves the item at zero. The increase does
    // not raise this limit.
    if (desconto > i.bruto) {
        return Falha::nao_executado;
    }
    i.codigo = codigo;
    i.descricao = descricao;
    i.unidade = unidade;
    i.quantidade = quantidade;
    i.preco = preco;
    i.desconto = desconto;
    i.acrescimo = acrescimo;
    e_.documento->itens.push_back(i);
    return Falha::nenhuma;
}

// Looks back past cancelled items, as ajusta_ultimo_item does, so a percentage is worked out on
// the same item that then receives it.
std::int64_t Impressora::bruto_ultimo_item() const {
    if (!e_.documento) {
        return 0;
    }
    for (auto it = e_.documento->itens.rbegin(); it != e_.documento->itens.rend(); ++it) {
        if (!it->cancelado) {
            return it->bruto;
        }
    }
    return 0;
}

Falha Impressora::ajusta_ultimo_item(std::int64_t desconto, std::int64_t acrescimo) {
    if (!em_vendas("cupom")) {
        return Falha::nao_executado;
    }
    for (auto it = e_.documento->itens.rbegin(); it != e_.documento->itens.rend(); ++it) {
        if (it->cancelado) {
            continue;
        }
        // Compared with the net value left after earlier adjustments, so repeated discounts cannot
        // take the item below zero.
        if (desconto > it->liquido()) {
            return Falha::nao_executado;
        }
        // Added to what is there: a second adjustment does not replace the first.
        it->desconto += desconto;
        it->acrescimo += acrescimo;
        return Falha::nenhuma;
    }
    return Falha::nao_executado;
}

Falha Impressora::cancela_ultimo_item() {
    if (!em_vendas("cupom")) {
        return Falha::nao_executado;
    }
    for (auto it = e_.documento->itens.rbegin(); it != e_.documento->itens.rend(); ++it) {
        if (!it->cancelado) {
            // The item is marked, not removed, because encerra_cupom still counts its gross value
            // and its cancellation. Calling again cancels the item before it; when none is left
            // the cancellation is denied.
            it->cancelado = true;
            return Falha::nenhuma;
        }
    }
    return Falha::cancelamento_negado;
}

std::int64_t Impressora::subtotal() const {
    return e_.documento ? e_.documento->soma_itens() : 0;
}

namespace {

// Reports and vouchers have no items to pay, so this keeps them out of the subtotal, payment and
// closing steps.
bool documento_com_pagamento(const std::optional<Documento>& d) {
    return d && (d->tipo == "cupom" || d->tipo == "recebimento");
}

}  // namespace

Falha Impressora::subtotaliza() {
    if (!documento_com_pagamento(e_.documento) || e_.documento->fase != "vendas") {
        return Falha::nao_executado;
    }
    // A document whose items are all cancelled, or worth nothing, cannot be subtotalled.
    if (e_.documento->soma_itens() <= 0) {
        return Falha::nao_executado;
    }
    e_.documento->fase = "subtotal";
    return Falha::nenhuma;
}

// The subtotal's increase and discount, taken while the document is in one of the phases
// allowed; the document then goes to the next phase.
Falha Impressora::ajusta(std::int64_t acrescimo, std::int64_t desconto,
                         std::initializer_list<const char*> fases, const char* proxima) {
    if (!documento_com_pagamento(e_.documento)) {
        return Falha::nao_executado;
    }
    Documento& d = *e_.documento;
    if (std::none_of(fases.begin(), fases.end(), [&](const char* f) { return d.fase == f; })) {
        return Falha::nao_executado;
    }
    if (acrescimo < 0 || desconto < 0) {
        return Falha::parametro_invalido;
    }
    // The total must stay above zero with the increase counted in: on a total of 1000 a discount
    // of 999 passes and one of 1000 is refused. All tests come before the first change, so a
    // refusal leaves the document as it was.
    if (d.soma_itens() <= 0 || d.total() - desconto + acrescimo <= 0) {
        return Falha::nao_executado;
    }
    // The adjustments accumulate, since ajusta_subtotal leaves the document in "subtotal" and may
    // be called again.
    d.acrescimo += acrescimo;
    d.desconto += desconto;
    d.fase = proxima;
    return Falha::nenhuma;
}

Falha Impressora::ajusta_subtotal(std::int64_t acrescimo, std::int64_t desconto) {
    // Epson takes the subtotal's adjustment straight after the items.
    if (protocolo_ == Protocolo::epson) {
        return ajusta(acrescimo, desconto, {"vendas", "subtotal"}, "subtotal");
    }
    // The other printers need subtotaliza first, the only way from "vendas" to "subtotal" for
    // them.
    return ajusta(acrescimo, desconto, {"subtotal"}, "subtotal");
}

Falha Impressora::totaliza(std::int64_t acrescimo, std::int64_t desconto) {
    // Ends the sale and opens the payment, with or without an adjustment: both values may be zero.
    // Printers other than Epson must pass here before paga accepts anything.
    return ajusta(acrescimo, desconto, {"vendas", "subtotal"}, "pagamento");
}

// Ignores case and outer blanks. The pointer leads into e_.formas and stops being valid when a
// form is added; null means the form is not programmed.
const FormaPagamento* Impressora::forma(const std::string& descricao) const {
    std::string procurada = maiusculas(apara(descricao));
    for (const auto& f : e_.formas) {
        if (maiusculas(apara(f.descricao)) == procurada) {
            return &f;
        }
    }
    return nullptr;
}

Falha Impressora::paga(const std::string& descricao, std::int64_t valor) {
    if (!documento_com_pagamento(e_.documento)) {
        return Falha::nao_executado;
    }
    Documento& d = *e_.documento;
    // Epson takes the first payment as the end of the sale.
    if (protocolo_ == Protocolo::epson && (d.fase == "vendas" || d.fase == "subtotal") &&
        d.soma_itens() > 0) {
        // From here on ajusta refuses the document, so Epson's adjustments must come before the
        // first payment.
        d.fase = "pagamento";
    }
    // This also refuses further payments once the total is covered, as the phase is then "pago".
    if (d.fase != "pagamento") {
        return Falha::nao_executado;
    }
    if (valor <= 0 || apara(descricao).empty()) {
        return Falha::parametro_invalido;
    }
    const FormaPagamento* f = forma(descricao);
    if (!f) {
        // Like the FI printers, a form not programmed yet is programmed by its first use.
        if (e_.formas.size() >= kMaxFormas) {
            return Falha::forma_nao_programada;
        }
        e_.formas.push_back({apara(descricao), false, "normal"});
        // Taken only after push_back, which may move the whole vector.
        f = &e_.formas.back();
    }
    // The programmed spelling is stored, not the one received, so "DINHEIRO" and "dinheiro" add up
    // under a single key in the day's totals.
    d.pagamentos.push_back({f->descricao, valor});
    // Several partial payments may be made. The one that reaches or passes the total ends the
    // payment and allows fecha.
    if (d.pago() >= d.total()) {
        d.fase = "pago";
    }
    return Falha::nenhuma;
}

// Adds a coupon that ends (closed or cancelled while open) to the day and to the grand total.
void Impressora::encerra_cupom(bool cancelado) {
    // The document must be open and be a coupon; the callers have tested it. Every path ends by
    // discarding it, after which this reference must not be used.
    Documento& d = *e_.documento;
    Dia& dia = e_.dia;
    std::int64_t bruto = 0;
    for (const auto& i : d.itens) {
        // Cancelled items count in the gross sale too, and their net value goes to the
        // cancellations. An item of 1000 with a discount of 100, then cancelled, adds 1000 to the
        // sale, 100 to discounts and 900 to cancellations, which balance out.
        bruto += i.bruto;
        dia.descontos += i.desconto;
        dia.acrescimos += i.acrescimo;
        if (i.cancelado) {
            dia.cancelamentos += i.liquido();
        }
    }
    dia.venda_bruta += bruto;
    dia.descontos += d.desconto;
    dia.acrescimos += d.acrescimo;
    // The grand total takes the gross value at the end of the coupon, cancelled or not, and
    // cancela_cupom does not take it out again.
    e_.gt += bruto;
    if (cancelado) {
        // total() leaves out the items cancelled one by one, which the loop has already counted,
        // so nothing is counted twice.
        dia.cancelamentos += d.total();
        // With no last coupon left, a following cancela_cupom is denied and abre_vinculado
        // refuses.
        e_.ultimo_cupom.reset();
        e_.documento.reset();
        return;
    }
    // The subtotal's increase and discount are shared among the totalisers in proportion,
    // the last one taking what rounding leaves.
    std::map<std::string, std::int64_t> por;
    for (const auto& i : d.itens) {
        if (!i.cancelado) {
            por[i.totalizador] += i.liquido();
        }
    }
    std::int64_t soma = d.soma_itens();
    std::int64_t ajuste = d.acrescimo - d.desconto;
    std::int64_t repartido = 0;
    std::size_t k = 0;
    for (auto& [t, v] : por) {
        ++k;
        std::int64_t parte = 0;
        // With three totalisers of 100 each and a discount of 100, the first two take -33 and the
        // last takes -34, so the shares add up to the adjustment exactly. The map is ordered, so
        // the last one is the greatest key.
        if (k == por.size()) {
            parte = ajuste - repartido;
        } else if (soma != 0) {
            // The product of two amounts in centavos may pass 64 bits, so it is worked out in 128.
            __int128 num = static_cast<__int128>(ajuste) * v;
            __int128 q = num / soma;
            __int128 r = num % soma;
            // Division drops the fraction towards zero and the remainder has the sign of the
            // dividend, so the halves are rounded away from zero by hand. For -500 / 200 the
            // quotient is -2 with remainder -100, which becomes -3.
            if (2 * (r < 0 ? -r : r) >= soma) {
                q += num < 0 ? -1 : 1;
            }
            parte = static_cast<std::int64_t>(q);
        }
        repartido += parte;
        v += parte;
        // The day receives the adjusted share, so its totalisers grow by the coupon's final total,
        // not by the sum of its items.
        dia.totalizadores[t] += v;
    }
    for (const auto& p : d.pagamentos) {
        dia.formas[p.forma] += p.valor;
    }
    UltimoCupom u;
    u.coo = d.coo;
    u.ccf = d.ccf;
    u.total = d.total();
    // The shares are kept as they were added, so that cancela_cupom can take out the same centavos
    // without sharing the adjustment again.
    u.por_totalizador = por;
    u.pagamentos = d.pagamentos;
    u.cancelavel = true;
    e_.ultimo_cupom = u;
    e_.documento.reset();
}

Falha Impressora::fecha(const std::string& mensagem) {
    if (!documento_com_pagamento(e_.documento) || e_.documento->fase != "pago") {
        return Falha::nao_executado;
    }
    // Stored before anything is discarded, because the argument may refer to the document's own
    // message, as it does when Epson closes a coupon.
    e_.documento->mensagem = mensagem;
    if (e_.documento->tipo == "cupom") {
        encerra_cupom(false);
        return Falha::nenhuma;
    }
    Documento& d = *e_.documento;
    // A receipt goes to the non-fiscal totals and to the forms of payment. It touches neither the
    // gross sale nor the grand total, and leaves no last coupon to cancel.
    for (const auto& [indice, valor] : d.recebimentos) {
        e_.dia.nao_fiscais[indice] += valor;
    }
    e_.dia.descontos += d.desconto;
    e_.dia.acrescimos += d.acrescimo;
    for (const auto& p : d.pagamentos) {
        e_.dia.formas[p.forma] += p.valor;
    }
    e_.documento.reset();
    return Falha::nenhuma;
}

// Cancels the open coupon if there is one, otherwise the last one closed. Any other open document
// blocks both.
Falha Impressora::cancela_cupom() {
    if (e_.documento) {
        if (e_.documento->tipo != "cupom") {
            return Falha::nao_executado;
        }
        encerra_cupom(true);
        return Falha::nenhuma;
    }
    if (!e_.ultimo_cupom || !e_.ultimo_cupom->cancelavel) {
        // The right is lost once another document is started, a fiscal memory reading is made or
        // this cancellation has been done, so a coupon cannot be cancelled twice.
        return Falha::cancelamento_negado;
    }
    // The last coupon is cancelled by a document of its own.
    UltimoCupom& u = *e_.ultimo_cupom;
    // Takes back what the coupon added to the totalisers and to the forms. The gross sale, the
    // discounts and the grand total stay, and the coupon's total goes to the cancellations
    // instead.
    for (const auto& [t, v] : u.por_totalizador) {
        e_.dia.totalizadores[t] -= v;
    }
    for (const auto& p : u.pagamentos) {
        e_.dia.formas[p.forma] -= p.valor;
    }
    e_.dia.cancelamentos += u.total;
    // The cancellation uses a COO but leaves no document open.
    e_.coo += 1;
    u.cancelavel = false;
    return Falha::nenhuma;
}

Falha Impressora::abre_vinculado(const std::string& forma_texto, std::int64_t valor,
                                 const std::string& coo) {
    // This may run the automatic Reduction Z, which discards the last coupon. A voucher asked on
    // the following day is then refused by the test of the coupon below.
    Falha fa = pode_abrir_documento();
    if (fa != Falha::nenhuma) {
        return fa;
    }
    if (valor <= 0) {
        return Falha::parametro_invalido;
    }
    // Tied to a payment of the last coupon, which must still stand.
    if (!e_.ultimo_cupom || !e_.ultimo_cupom->cancelavel) {
        return Falha::nao_executado;
    }
    std::int64_t coo_pedido = 0;
    // A blank COO means the last coupon. A given one is compared as a number, so leading zeros do
    // not matter.
    if (!apara(coo).empty() &&
        (!le_decimal(coo, 0, coo_pedido) || coo_pedido != e_.ultimo_cupom->coo)) {
        return Falha::nao_executado;
    }
    // The till may cut the form's name shorter than when it paid with it.
    std::string pedida = maiusculas(apara(forma_texto));
    std::string descricao;
    std::int64_t pago = 0;
    for (const auto& p : e_.ultimo_cupom->pagamentos) {
        std::string paga = maiusculas(apara(p.forma));
        // Compares just the length of the shorter name: "CARTAO CRED" matches a payment made as
        // "Cartao Credito". Requiring n above zero stops a blank name from matching everything.
        std::size_t n = std::min(paga.size(), pedida.size());
        if (n > 0 && paga.compare(0, n, pedida, 0, n) == 0) {
            // Matching payments are added up, so 30.00 and 20.00 paid with one form support a
            // voucher of 50.00. The name kept is that of the first match.
            pago += p.valor;
            if (descricao.empty()) {
                descricao = p.forma;
            }
        }
    }
    if (pago < valor) {
        return Falha::nao_executado;
    }
    // Must come before the two fields are set, since it creates the document that holds them.
    inicia_documento("vinculado");
    e_.documento->forma_vinculada = descricao;
    e_.documento->valor_vinculado = valor;
    return Falha::nenhuma;
}

Falha Impressora::imprime_em(const char* tipo, const std::string& texto) {
    if (!documento_aberto(tipo)) {
        return Falha::nao_executado;
    }
    // Each call adds one entry, whatever line breaks the text holds.
    e_.documento->linhas.push_back(texto);
    return Falha::nenhuma;
}

Falha Impressora::encerra(const char* tipo) {
    if (!documento_aberto(tipo)) {
        // The status bytes tell the open coupon, as they do for a document asked over it.
        return documento_aberto("cupom") ? Falha::cupom_aberto : Falha::nao_executado;
    }
    // The printed lines go with the document. Only the counters raised at its opening remain.
    e_.documento.reset();
    return Falha::nenhuma;
}

Falha Impressora::imprime_vinculado(const std::string& texto) {
    return imprime_em("vinculado", texto);
}

Falha Impressora::fecha_vinculado() {
    return encerra("vinculado");
}

Falha Impressora::abre_relatorio() {
    // An Epson report asked while one is open ends that one and starts another.
    if (protocolo_ == Protocolo::epson && e_.documento && e_.documento->tipo == "relatorio") {
        // Done before pode_abrir_documento, which would refuse because of the open report. The
        // numbers that report took stay used.
        e_.documento.reset();
    }
    Falha f = pode_abrir_documento();
    if (f != Falha::nenhuma) {
        return f;
    }
    inicia_documento("relatorio");
    return Falha::nenhuma;
}

Falha Impressora::imprime_relatorio(const std::string& texto) {
    // Bematech and Daruma open a report with its first text; Epson opens it apart.
    if (!documento_aberto("relatorio") && protocolo_ != Protocolo::epson) {
        // Any failure to open is returned as it is, including the one for an open coupon.
        if (Falha f = abre_relatorio(); f != Falha::nenhuma) {
            return f;
        }
    }
    // Only Epson gets here without a report open, as the other printers have opened one or
    // returned above.
    if (!documento_aberto("relatorio") && documento_aberto("cupom")) {
        return Falha::cupom_aberto;
    }
    return imprime_em("relatorio", texto);
}

Falha Impressora::fecha_relatorio() {
    return encerra("relatorio");
}

Falha Impressora::abre_recebimento() {
    Falha f = pode_abrir_documento();
    if (f != Falha::nenhuma) {
        return f;
    }
    inicia_documento("recebimento");
    return Falha::nenhuma;
}

Falha Impressora::recebe(const std::string& indice, std::int64_t valor) {
    // Values are taken while the receipt is selling, before its subtotal or first payment.
    if (!em_vendas("recebimento")) {
        return Falha::nao_executado;
    }
    std::string i = apara(indice);
    std::int64_t n = 0;
    if (!so_digitos(i) || !le_decimal(i, 0, n) || n < 1 || n > 30 || valor <= 0) {
        return Falha::parametro_invalido;
    }
    // The position is stored with two digits, so "7" and "07" add to the same total. It need not
    // have been named by nomeia_totalizador.
    e_.documento->recebimentos.emplace_back(dois_digitos(static_cast<int>(n)), valor);
    return Falha::nenhuma;
}

Falha Impressora::leitura_memoria_fiscal(const std::string& inicio, const std::string& fim,
                                         bool completa, std::string* texto) {
    // The dates must be in ISO form, 10 characters, for the text comparison to hold. A period of a
    // single day is allowed. Being tested first, a bad period cannot set off the automatic
    // reduction.
    if (inicio.size() != 10 || fim.size() != 10 || inicio > fim) {
        return Falha::parametro_invalido;
    }
    Falha f = pode_abrir_documento();
    if (f != Falha::nenhuma) {
        return f;
    }
    // The reading is printed at once: it uses a COO and ends the right to cancel the last coupon,
    // as a started document would, but leaves nothing open.
    e_.coo += 1;
    outro_documento();
    // A caller that does not want the text passes null and gets only the effect on the counters.
    if (texto) {
        auto br = [](const std::string& iso) {
            return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
        };
        std::string t = "LEITURA DA MEMORIA FISCAL ";
        // The kind of reading changes this title alone; the lines below are the same for both.
        t += completa ? "COMPLETA" : "SIMPLIFICADA";
        t += "\r\nPERIODO: " + br(inicio) + " A " + br(fim) + "\r\n";
        for (const auto& r : e_.reducoes) {
            std::string data = texto_de(r, "data");
            // Both ends of the period are included.
            if (data < inicio || data > fim) {
                continue;
            }
            char linha[160];
            std::snprintf(linha, sizeof linha, "CRZ %04lld %s VENDA BRUTA %s GT %s\r\n",
                          static_cast<long long>(inteiro_de(r, "crz")), br(data).c_str(),
                          escreve_decimal(centavos_de(r, "venda_bruta"), 2).c_str(),
                          escreve_decimal(centavos_de(r, "gt"), 2).c_str());
            t += linha;
        }
        *texto = t;
    }
    return Falha::nenhuma;
}

Falha Impressora::programa_aliquota(std::int64_t centesimos, bool iss) {
    // From 1 to 9999 hundredths of a percent, which keeps the rate at four digits: 1800 for ICMS
    // becomes "T1800" and 500 for ISS becomes "S0500".
    if (centesimos <= 0 || centesimos >= 10000) {
        return Falha::parametro_invalido;
    }
    char b[8];
    std::snprintf(b, sizeof b, "%c%04lld", iss ? 'S' : 'T', static_cast<long long>(centesimos));
    // A rate already in the table succeeds without a second entry. This comes before the limit, so
    // repeating a known rate works even when the table is full.
    if (std::find(e_.aliquotas.begin(), e_.aliquotas.end(), b) != e_.aliquotas.end()) {
        return Falha::nenhuma;
    }
    if (e_.aliquotas.size() >= kMaxAliquotas) {
        return Falha::aliquotas_lotadas;
    }
    e_.aliquotas.push_back(b);
    return Falha::nenhuma;
}

Falha Impressora::programa_forma(const std::string& descricao, bool tef, const std::string& tipo) {
    std::string d = apara(descricao);
    if (d.empty()) {
        return Falha::parametro_invalido;
    }
    for (auto& f : e_.formas) {
        // A known form keeps its position and spelling; only its TEF mark and type change.
        // Positions matter because Epson's payments can name a form by number.
        if (maiusculas(apara(f.descricao)) == maiusculas(d)) {
            f.tef = tef;
            f.tipo = tipo;
            return Falha::nenhuma;
        }
    }
    if (e_.formas.size() >= kMaxFormas) {
        return Falha::forma_nao_programada;
    }
    e_.formas.push_back({d, tef, tipo});
    return Falha::nenhuma;
}

Falha Impressora::nomeia_totalizador(std::int64_t indice, const std::string& descricao) {
    if (indice < 1 || indice > 30 || apara(descricao).empty()) {
        return Falha::parametro_invalido;
    }
    // Naming a position again replaces its name. The key has two digits, as in recebe.
    e_.totalizadores_nao_fiscais[dois_digitos(static_cast<int>(indice))] = apara(descricao);
    return Falha::nenhuma;
}

Falha Impressora::cheque(const std::string& banco, std::int64_t valor) {
    // Only an open coupon stands in the way of a cheque; other documents do not.
    if (e_.documento && e_.documento->tipo == "cupom") {
        return Falha::cupom_aberto;
    }
    std::string b = apara(banco);
    // One to three digits and not zero, so "1" and "001" both pass. The order matters: std::stoi
    // throws on text without digits and on numbers too large, and the first two tests rule both
    // out.
    if (!so_digitos(b) || b.size() > 3 || std::stoi(b) == 0) {
        return Falha::banco_invalido;
    }
    if (valor <= 0) {
        return Falha::parametro_invalido;
    }
    e_.cheques_impressos += 1;
    return Falha::nenhuma;
}

Json Impressora::reducao_z() {
    // A coupon still open is cancelled first, as the printer does; any other document closed.
    if (e_.documento) {
        if (e_.documento->tipo == "cupom") {
            // Done before the figures are read, so the cancelled coupon enters the day that is
            // being closed.
            encerra_cupom(true);
        } else {
            e_.documento.reset();
        }
    }
    e_.coo += 1;
    e_.crz += 1;
    Dia& d = e_.dia;
    Json r = Json::objeto();
    r["crz"] = Json::inteiro(e_.crz);
    // With no day open the reduction takes the clock's date, and its own COO as both the first and
    // the last.
    r["data"] = Json::texto(d.aberto ? d.data : relogio_.data_iso());
    r["coo_inicial"] = Json::inteiro(d.aberto ? d.coo_inicial : e_.coo);
    r["coo_final"] = Json::inteiro(e_.coo);
    r["gt"] = Json::dinheiro(e_.gt);
    r["venda_bruta"] = Json::dinheiro(d.venda_bruta);
    r["cancelamentos"] = Json::dinheiro(d.cancelamentos);
    r["descontos"] = Json::dinheiro(d.descontos);
    r["acrescimos"] = Json::dinheiro(d.acrescimos);
    std::map<std::string, std::int64_t> tot = d.totalizadores;
    for (const auto& a : e_.aliquotas) {
        // Adding zero creates a missing key and leaves the others alone, so rates without sales
        // appear with 0. It works on a copy, so the day's own map is not changed.
        tot[a] += 0;
    }
    for (const char* t : {"F1", "I1", "N1"}) {
        tot[t] += 0;
    }
    r["totalizadores"] = mapa_json(tot);
    r["nao_fiscais"] = mapa_json(d.nao_fiscais);
    r["formas"] = mapa_json(d.formas);
    e_.reducoes.push_back(r);
    // Must come after r is filled, because d refers to this same object. The blank day is closed
    // and without a date, and the next document opens it; the grand total and the counters carry
    // on.
    e_.dia = Dia{};
    // A coupon cannot be cancelled after its day is closed, since its values are no longer in the
    // totals they would be taken from.
    e_.ultimo_cupom.reset();
    return r;
}

}  // namespace zx::ecf_sim
